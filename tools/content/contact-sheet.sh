#!/usr/bin/env bash
# Contact sheets of every picture under assets/pictures, one per group, into out/:
# each tile on a checkerboard so transparency and edges show, labelled with its name.
# Usage: tools/content/contact-sheet.sh [GROUP-PREFIX]
set -euo pipefail
source "$(dirname "$0")/common.sh"
dest="$ROOT/out/contact-sheets"; mkdir -p "$dest"
prefix="${1:-}"
cd "$ASSETS/pictures"
groups=$(find . -name '*.png' -printf '%h\n' | sed 's|^\./||' | sort -u | grep "^$prefix" || true)
for g in $groups; do
  out="$dest/$(echo "$g" | tr '/' '_').png"
  files=$(find "$g" -maxdepth 1 -name '*.png' | sort -V)
  # shellcheck disable=SC2086
  "$IM_MONTAGE" -label '%t' -font DejaVu-Sans -pointsize 12 -background '#b0bec5' \
    -texture pattern:checkerboard $files -geometry 160x160+6+6 -tile 10x "$out"
  echo "$out"
done
