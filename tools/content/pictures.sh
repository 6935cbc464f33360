#!/usr/bin/env bash
# Every picture except the letters: SVG sources written by pictures.mjs, rasterised by
# rsvg-convert at their final size, in parallel.
set -euo pipefail
source "$(dirname "$0")/common.sh"
rm -rf "$WORK/svg"
mkdir -p "$WORK"
node "$CONTENT_DIR/pictures.mjs" "$ASSETS" "$WORK"
rasterise "$WORK/pictures.jobs"
