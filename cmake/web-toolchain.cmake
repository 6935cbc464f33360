# The browser build: Debian's emscripten, with the SDL libraries that
# tools/build-web-sdl.sh builds into build/web-sdl/prefix.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CHALKDOTS_WEB_SDL_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/web-sdl/prefix" CACHE PATH
    "Where tools/build-web-sdl.sh installed SDL2 and its libraries for wasm")
list(APPEND CMAKE_FIND_ROOT_PATH "${CHALKDOTS_WEB_SDL_PREFIX}")

# Test programs run under node; node 20 loads a wasm file only without its fetch.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING
    "How ctest runs a wasm program" FORCE)

# Ours, not the SDL2 config that emscripten's own sysroot carries (it asks for the port,
# which would download).
foreach(package SDL2 SDL2_image SDL2_mixer SDL2_ttf freetype GTest)
  set(${package}_DIR "${CHALKDOTS_WEB_SDL_PREFIX}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
