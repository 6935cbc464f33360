# The game's modules. A module is a folder whose CMakeLists.txt makes the library
# <name>_module (<name> the folder's last part), in which `app::Module <name>::module()`
# describes its scenes and its menu buttons (app/module.h).
#
# chalkdots_module_table(TARGET FOLDER...) adds each folder (once) and makes the static
# library TARGET: modules/game.cpp over a generated list of the modules in the order given,
# which is the order of the scene list and of the menu's buttons.
function(chalkdots_module_table target)
  set(declarations "")
  set(rows "")
  set(libraries "")
  foreach(folder ${ARGN})
    get_filename_component(name "${folder}" NAME)
    if(NOT TARGET ${name}_module)
      add_subdirectory("${PROJECT_SOURCE_DIR}/${folder}" "${PROJECT_BINARY_DIR}/${folder}")
    endif()
    if(NOT TARGET ${name}_module)
      message(FATAL_ERROR "the module folder ${folder} makes no library ${name}_module")
    endif()
    string(APPEND declarations "namespace ${name} {\napp::Module module();\n}\n")
    string(APPEND rows "        ${name}::module(),\n")
    list(APPEND libraries ${name}_module)
  endforeach()
  set(table "${CMAKE_CURRENT_BINARY_DIR}/${target}_table.cpp")
  list(JOIN ARGN " " folders)
  file(CONFIGURE OUTPUT "${table}" CONTENT "// Made by chalkdots_module_table (cmake/modules.cmake) from: ${folders}.
#include \"modules/game.h\"

@declarations@
namespace modules {

const std::vector<app::Module>& gameModules() {
    static const std::vector<app::Module> table{
@rows@    };
    return table;
}

}  // namespace modules
" @ONLY)
  add_library(${target} STATIC "${PROJECT_SOURCE_DIR}/modules/game.cpp" "${table}")
  chalkdots_layer(${target} modules)
  target_link_libraries(${target} PUBLIC app scenekit engine PRIVATE ${libraries} chalkdots_options)
endfunction()
