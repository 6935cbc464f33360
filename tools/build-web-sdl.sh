#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and freetype as static WebAssembly
# libraries from Debian's own source packages, for the browser build; and GoogleTest from
# the source libgtest-dev installs, for the test suite run as wasm under node.
#
# Usage: tools/build-web-sdl.sh OUT_DIR      (the game's build uses build/web-sdl)
#
# The sources come through `apt-get source` with a private apt state (its own lists,
# cache and deb-src lines made from the machine's Debian sources), so /etc/apt is never
# touched. The result is installed in OUT_DIR/prefix; OUT_DIR/prefix/.stamp records what
# was built, and a second run with the same script and versions does nothing.
#
# Only what the game's assets use is built in: PNG through stb_image, Ogg Vorbis through
# stb_vorbis (and plain WAV), TrueType through freetype without harfbuzz.
set -euo pipefail

out=$(mkdir -p "${1:?usage: build-web-sdl.sh OUT_DIR}" && cd "$1" && pwd)
prefix="$out/prefix"
jobs="${JOBS:-$(nproc)}"
# emcc's JavaScript optimiser needs the acorn that Debian installs for node.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Debian's emscripten under Debian's python: a python3 found first on PATH may be a
# version manager's shim that costs more than the compiler itself on every emcc call.
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"
packages=(libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf)

command -v emcmake >/dev/null || { echo "build-web-sdl: emcmake not found (tools/install-deps.sh web)" >&2; exit 1; }

# The stamp: this script's own text plus the source versions apt would give.
patches_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/web-sdl-patches"
script_sum=$(cat "${BASH_SOURCE[0]}" /usr/src/googletest/CMakeLists.txt \
             $(find "$(dirname "${BASH_SOURCE[0]}")/web-sdl-answers" -name '*.cmake' 2>/dev/null | sort) \
             $(find "$patches_dir" -name '*.patch' 2>/dev/null | sort) |
             sha256sum | cut -d' ' -f1)

apt_state="$out/apt"
mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial" "$apt_state/sources"
apt_opts=(
  -o "Dir::State::Lists=$apt_state/lists"
  -o "Dir::Cache=$apt_state/cache"
  -o "Dir::Etc::SourceList=$apt_state/sources/none.list"
  -o "Dir::Etc::SourceParts=$apt_state/sources"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=root"
)

# deb-src lines for the machine's Debian archives (deb822 and one-line forms).
make_sources() {
  : > "$apt_state/sources/none.list"
  local n=0 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q 'debian-archive-keyring' "$f" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$apt_state/sources/debian-$n.sources"
    n=$((n + 1))
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^deb[[:space:]]' "$f" | grep -E '/debian(-security)?/?[[:space:]]' \
      | sed -E 's/^deb[[:space:]]/deb-src /' >> "$apt_state/sources/none.list" || true
  done
}

versions() {
  local p
  for p in "${packages[@]}"; do
    apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null | awk '/^Version:/ {print $2; exit}'
  done
}

make_sources
if [ -z "$(ls "$apt_state/lists" | grep -v partial || true)" ] || [ -n "${CHALKDOTS_APT_UPDATE:-}" ]; then
  apt-get "${apt_opts[@]}" -qq update
fi
wanted="$script_sum $(versions | tr '\n' ' ')"
if [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$wanted" ]; then
  echo "build-web-sdl: up to date in $prefix"
  exit 0
fi

echo "build-web-sdl: building ${packages[*]} for wasm in $out (about a minute on 2 cores; 4 without kept configure answers)"
rm -rf "$out/src" "$out/obj" "$prefix"
mkdir -p "$out/src" "$out/obj" "$prefix"
( cd "$out/src" && apt-get "${apt_opts[@]}" -qq source --download-only "${packages[@]}" >/dev/null )
for dsc in "$out"/src/*.dsc; do
  ( cd "$out/src" && dpkg-source --no-check -x "$dsc" >/dev/null )
done
srcdir() { ls -d "$out"/src/"$1"-[0-9]*/ | head -1; }
# Our own changes to a library: tools/web-sdl-patches/SOURCE-PACKAGE/*.patch (each says why).
for p in "$patches_dir"/*/*.patch; do
  [ -f "$p" ] || continue
  package=$(basename "$(dirname "$p")")
  src=$(srcdir "$package")
  patch -s -p1 -d "$src" < "$p" || { echo "build-web-sdl: $p does not apply to $src" >&2; exit 1; }
done

common=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix"
  # Optimised code without optimising each configure check's test link (slow in emcc).
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG"
)

# The libraries that do not need each other build at the same time (SDL's configure checks
# run one emcc after another, on one core): each build runs in the background, waits for
# what it links against (deps), and leaves obj/NAME.ok when installed.
declare -A deps=([sdl2_image]="sdl2" [sdl2_mixer]="sdl2" [sdl2_ttf]="sdl2 freetype")
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
# SDL's configure asks emcc some 280 questions (is there a sinf, a poll.h, ...), each a
# compile and a link of its own: three minutes of one core. The answers depend only on the
# compiler, the library's CMake code and the options; tools/web-sdl-answers/NAME.cmake keeps
# them under a key made of these, and when the key matches, the configure starts with them
# and asks nothing. Any other compiler, source or option set asks afresh, and the answers it
# got land in OUT_DIR/answers/NAME.cmake, to be kept in tools/web-sdl-answers/ if wanted.
kept_answers="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/web-sdl-answers"
answers_key() { # source-dir cmake-options...
  local src=$1; shift
  { emcc -v 2>&1 | grep -E '^(emcc|clang version)'
    cmake --version | head -1
    cat /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    find "$src" -maxdepth 2 \( -name CMakeLists.txt -o -name '*.cmake' \) -print0 | sort -z | xargs -0 cat
    printf '%s\n' "$@" | sed "s|$out|OUT_DIR|g"
  } | sha256sum | cut -d' ' -f1
}
record_answers() { # name key
  mkdir -p "$out/answers"
  { echo "# $1's configure answers under emscripten, made by tools/build-web-sdl.sh; used only under the key"
    echo "# key $2"
    grep -E '^[A-Za-z][A-Za-z0-9_]*:INTERNAL=(1|)$' "$out/obj/$1/CMakeCache.txt" | grep -v '^CMAKE_' |
      sed -E 's/^([^:]*):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/' || true  # none at all is fine
  } > "$out/answers/$1.cmake"
}

build() { # name source-dir cmake-options...
  local name=$1 src=$2; shift 2
  (
    local key seed=()
    key=$(answers_key "$src" "${common[@]}" "$@")
    if [ -f "$kept_answers/$name.cmake" ]; then
      if grep -qx "# key $key" "$kept_answers/$name.cmake"; then
        seed=(-C "$kept_answers/$name.cmake")
      else
        echo "build-web-sdl: $name: the kept configure answers are for another compiler, source or options; asking afresh" >&2
      fi
    fi
    for dep in ${deps[$name]:-}; do
      until [ -f "$out/obj/$dep.ok" ]; do
        [ -f "$out/obj/$dep.failed" ] && exit 1
        sleep 0.5
      done
    done
    echo "build-web-sdl: $name"
    if emcmake cmake "${seed[@]}" -S "$src" -B "$out/obj/$name" "${common[@]}" "$@" > "$out/obj/$name.log" 2>&1 &&
       record_answers "$name" "$key" &&
       cmake --build "$out/obj/$name" -j "$jobs" >> "$out/obj/$name.log" 2>&1 &&
       cmake --install "$out/obj/$name" >> "$out/obj/$name.log" 2>&1; then
      touch "$out/obj/$name.ok"
    else
      touch "$out/obj/$name.failed"
      echo "build-web-sdl: $name failed; the end of $out/obj/$name.log:" >&2
      tail -30 "$out/obj/$name.log" >&2
      exit 1
    fi
  ) &
  pids+=($!)
}

# Without the subsystems the game never starts (it has no joystick, haptic, sensor, power
# or locale code): 15 KB less to download. And with SDL's own character-set conversion
# (UTF-8, UTF-16, UTF-32, ASCII and Latin-1: all SDL converts between here), not the C
# library's iconv, whose tables for Chinese, Japanese and Korean are 0.12 MB gzipped.
build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
  -DHAVE_LIBICONV=OFF -DHAVE_BUILTIN_ICONV=OFF

# freetype with only what the game's TrueType font needs: the truetype driver, sfnt and
# the smooth renderer (the font carries its own hinting, so no autofitter), and none of
# the other formats, compressed fonts, variations, colour or bitmap glyphs. Text renders
# the same to the pixel; the program is 0.2 MB smaller gzipped.
ft_config="$(srcdir freetype)include/freetype/config"
cat > "$ft_config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
for option in FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_ADOBE_GLYPH_LIST \
              FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL \
              FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS \
              TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF; do
  grep -q "^#define $option\b" "$ft_config/ftoption.h" || { echo "build-web-sdl: freetype has no $option" >&2; exit 1; }
  sed -i -E "s|^#define $option\b.*|/* $option left out for the browser build */|" "$ft_config/ftoption.h"
done

build freetype "$(srcdir freetype)" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

build sdl2_image "$(srcdir libsdl2-image)" \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

build sdl2_mixer "$(srcdir libsdl2-mixer)" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF

build sdl2_ttf "$(srcdir libsdl2-ttf)" \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# The test suite also runs as wasm: GoogleTest from the source that libgtest-dev ships.
build googletest /usr/src/googletest -DCMAKE_CXX_FLAGS="-fexceptions" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS="-fexceptions"

failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
pids=()
[ "$failed" = 0 ] || exit 1

rm -rf "$out/obj" "$out/src"
echo "$wanted" > "$prefix/.stamp"
echo "build-web-sdl: done, $(du -sh "$prefix/lib" | cut -f1) of libraries in $prefix/lib"
