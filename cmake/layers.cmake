# Layers kept by the build. A library's headers are reached by its folder's name
# ("engine/core/engine.h", "tracing/game_controller.h"), but only from the targets that
# link that library: each folder is offered through a link of its own in the build tree,
#   <build>/layers/<folder>/<folder>  ->  <source>/<folder>
# and that directory goes on the library's include path (PUBLIC), so it travels with the
# library's links and nowhere else. No target has the whole repository on its include
# path: an include that goes sideways, or up a layer, does not compile.
function(chalkdots_layer target folder)
  set(root "${PROJECT_BINARY_DIR}/layers/${folder}")
  set(link "${root}/${folder}")
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${link}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
