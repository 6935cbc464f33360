# What the browser build adds to the project: the SDL libraries under their usual target
# names, exceptions on everywhere (the routine loop relies on catching), and the link
# options every wasm program needs.
if(NOT EMSCRIPTEN)
  return()
endif()

# SDL2_image's config asks for libpng even when stb_image decodes the PNGs.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED GLOBAL)
endif()
if(NOT TARGET JPEG::JPEG)
  add_library(JPEG::JPEG INTERFACE IMPORTED GLOBAL)
endif()

find_package(SDL2 CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(GTest CONFIG)

# Static builds export only their `-static` names; the code links the plain ones.
foreach(pair SDL2::SDL2=SDL2::SDL2-static
             SDL2_image::SDL2_image=SDL2_image::SDL2_image-static
             SDL2_mixer::SDL2_mixer=SDL2_mixer::SDL2_mixer-static
             SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 plain)
  list(GET pair 1 static)
  if(NOT TARGET ${plain})
    add_library(${plain} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${plain} PROPERTIES INTERFACE_LINK_LIBRARIES ${static})
  endif()
endforeach()

# The coroutine shim takes <experimental/coroutine> here, which clang 14 calls deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web-library-funcs.json")
