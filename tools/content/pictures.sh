#!/usr/bin/env bash
# Every picture except the letters: SVG sources written by pictures.mjs, rasterised by
# rsvg-convert at their final size, in parallel.
set -euo pipefail
source "$(dirname "$0")/common.sh"
# Not svg/letters: letters.mjs writes there at the same time.
find "$WORK/svg" -mindepth 1 -maxdepth 1 ! -name letters -exec rm -rf {} + 2>/dev/null || true
mkdir -p "$WORK"
node "$CONTENT_DIR/pictures.mjs" "$ASSETS" "$WORK"
rasterise "$WORK/pictures.jobs"
# The phonic pictures and the memory match faces are flat emoji-style art: 256 colours
# look the same and take a third of the bytes. (pngquant leaves a file as it is when it
# cannot keep the quality; that is not a failure.)
find "$ASSETS/pictures/phonics" "$ASSETS/pictures/match/faces" -name '*.png' -print0 |
  xargs -0 -n 8 -P "$JOBS" sh -c 'pngquant --skip-if-larger --strip --quality 70-95 --force --ext .png "$@"; s=$?; [ $s -eq 0 ] || [ $s -eq 98 ] || [ $s -eq 99 ]' sh
