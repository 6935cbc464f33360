#!/usr/bin/env bash
# Makes the PNGs under the given folders smaller in place with pngquant at a quality no
# eye tells from the original (85-100; a file that would not shrink is left as it was).
# `make assets` runs it over assets/pictures; the browser build over its own copies.
# Usage: tools/content/optimise-pictures.sh DIR...
set -euo pipefail
command -v pngquant >/dev/null || bash "$(dirname "$0")/../install-deps.sh" pngquant
jobs="${JOBS:-$(nproc)}"
find "$@" -name '*.png' -print0 |
  xargs -0 -r -P "$jobs" -n 16 pngquant --quality=85-100 --speed 3 --skip-if-larger --strip --force --ext .png ||
  { rc=$?; [ "$rc" -eq 123 ] || exit "$rc"; }  # 98/99 (too big or too poor to quantise): kept as is
