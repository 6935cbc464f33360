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
  if(EMSCRIPTEN)
    # Under node, one process per executable (a node start per test would cost minutes);
    # the real file system, so that the tests read assets/ and write their scratch files.
    target_link_options(${name} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1
      "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/node-environment.js")
    # The code is compiled optimised as for the game; only the link skips binaryen's
    # whole-program passes (-O3 there takes ~30 s a test program, -O1 under 2 s).
    target_link_options(${name} PRIVATE -O1)
    # GoogleTest's headers parsed once a program, not once a file (a second or two each).
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 300)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endif()
endfunction()
