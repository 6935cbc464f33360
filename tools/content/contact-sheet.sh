#!/usr/bin/env bash
# Contact sheets of every picture under assets/pictures, one per group, into out/:
# each tile on a checkerboard so transparency and edges show, labelled with its name.
# The phonic pictures get their own sheet in word-list order, each labelled with its
# letter, its place (1-3 are always shown) and the word it is spoken as.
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

if [ -z "$prefix" ] || [ "${prefix#phonics}" != "$prefix" ]; then
  out="$dest/phonics-words.png"
  # One row per letter, eight places a row (empty places are blank).
  args=(); last=""; n=0
  pad_row() { while [ "$n" -gt 0 ] && [ "$n" -lt 8 ]; do args+=(-label "" null:); n=$((n + 1)); done; }
  while IFS=$'\t' read -r letter name art spoken sound; do
    if [ "$letter" != "$last" ]; then pad_row; n=0; last=$letter; fi
    n=$((n + 1))
    args+=(-label "$letter$n  $spoken" "phonics/$name.png")
  done < <(grep -v '^#' "$CONTENT_DIR/phonics.tsv")
  pad_row
  "$IM_MONTAGE" -font DejaVu-Sans -pointsize 14 -background '#fffdf7' "${args[@]}" \
    -geometry 120x120+4+4 -tile 8x "$out"
  echo "$out"
fi
