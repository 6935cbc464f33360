function(chalkdots_set_warnings target)
  target_compile_options(${target} INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference
    # Option structs are filled with designated initialisers that leave defaults out.
    -Wno-missing-field-initializers)
  if(CHALKDOTS_WERROR)
    target_compile_options(${target} INTERFACE -Werror)
  endif()
endfunction()

# A GoogleTest executable for one subsystem, registered with ctest test by test.
function(chalkdots_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main chalkdots_options)
  target_compile_definitions(${name} PRIVATE CHALKDOTS_ASSET_DIR="${CHALKDOTS_ASSET_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()
