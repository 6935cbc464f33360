#!/usr/bin/env bash
# Screenshots of every scene at every screen shape a child may hold — phones and tablets
# upright and on their side, a laptop (16:10), monitors (16:9, full HD), a long phone (20:9):
# the menu, its grown-up gate, "Upper" with its cards, a played picture, the letter grid,
# "Lower", "Numbers" and the memory match, one headless run a shape. Each PNG must have
# the window's size and show something; they stay in OUT_DIR for people to look at (the
# geometry itself is checked in tests/scenes/screen_shapes_test.cpp and finger_sizes_test.cpp).
# Usage: screen_shapes_test.sh BINARY PNG_CHECK OUT_DIR
set -uo pipefail
binary=${1:?}; png_check=${2:?}; out=${3:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
mkdir -p "$out"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat >"$work/visit.txt" <<'SCRIPT'
0.5 tap Btn_Rate
1.0 tap Btn_CloseGate
1.2 tap Btn_Upper
5.2 tap Phonic_1
12.0 tap Grid
12.8 tap Btn_CloseGrid
16.0 tap Home
16.5 tap Btn_Lower
20.7 tap Home
21.2 tap Btn_Numbers
24.7 tap Home
25.2 tap Btn_AlphabetsModule
27.7 quit
SCRIPT
shots=(0.4:menu 0.8:gate 5.0:upper 6.6:played 12.5:grid 20.5:lower 24.5:numbers 27.5:match)

for shape in 390x844:phone_upright 412x915:long_phone_upright 844x390:phone 915x412:long_phone \
             768x1024:tablet_upright 820x1180:big_tablet_upright 1024x768:tablet 1180x820:big_tablet \
             1280x720:16x9 1920x1080:full_hd 1280x800:16x10 1600x720:20x9; do
  size=${shape%%:*}; name=${shape##*:}
  args=()
  for s in "${shots[@]}"; do args+=(--screenshot-at "${s%%:*}" "$out/${s##*:}_$name.png"); done
  "$binary" --headless --mute --seed 5 --window "$size" --script "$work/visit.txt" "${args[@]}" 2>"$work/err" ||
    fail "$size: exit $?: $(cat "$work/err")"
  for s in "${shots[@]}"; do
    png="$out/${s##*:}_$name.png"
    [ -s "$png" ] || { fail "$size: no $png"; continue; }
    "$png_check" "$png" "${size%x*}" "${size#*x}" >/dev/null || fail "$size: $png is blank or too small"
  done
done
[ "$failures" -eq 0 ] || exit 1
echo "PASS: ${#shots[@]} scenes at 12 shapes, in $out"
