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
