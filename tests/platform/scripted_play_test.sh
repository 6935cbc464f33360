#!/usr/bin/env bash
# The binary's scripted play: a headless run with a seed writes the events expected of
# opening "Upper" and tracing the first stroke of A, twice the same bytes, mouse or touch;
# a malformed script, a tap on a missing name and a headless run that could never end
# are refused with one clear line and their exit status.
# A headless screenshot is drawn in memory and shows the stroke half traced.
# Usage: scripted_play_test.sh BINARY PNG_CHECK
set -uo pipefail
binary=${1:?}; png_check=${2:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat >"$work/trace.txt" <<'EOF'
# open "Upper", trace the first stroke of A (world units), look, quit
0.5 tap Btn_Upper
2.5 down 0 3.73
2.6 move -0.21 3.21
2.7 move -0.42 2.69
2.8 move -0.65 2.17
2.9 move -0.87 1.65
3.0 move -1.08 1.13
3.1 move -1.29 0.61
3.2 move -1.5 0.09
3.3 move -1.72 -0.43
3.4 move -1.93 -0.97
3.5 move -2.15 -1.51
3.6 up
3.7 snapshot
3.8 quit
EOF
"$binary" --headless --seed 7 --script "$work/trace.txt" --events "$work/a.jsonl" 2>"$work/err"; status=$?
[ "$status" -eq 0 ] || fail "headless trace exits $status: $(cat "$work/err")"
log="$work/a.jsonl"
[ "$(head -n1 "$log")" = '{"t":0,"frame":0,"event":"start","seed":7,"version":"'"$("$binary" --version | cut -d' ' -f2)"'"}' ] ||
  fail "first line: $(head -n1 "$log")"
[ "$(tail -n1 "$log")" = '{"t":3.8,"frame":228,"event":"quit"}' ] || fail "last line: $(tail -n1 "$log")"
expect() { grep -qF -- "$1" "$log" || fail "no line with $1"; }
expect '"frame":14,"event":"scene","name":"menu","index":2}'
expect '"event":"sound","clip":"button_click","source":"Main Camera","mode":"oneshot"}'
expect '"event":"scene","name":"Upper","index":3}'
expect '{"t":2.5,"frame":150,"event":"clone","name":"Line_L0_D0"}'
expect '"event":"clone","name":"Line_L0_D4"}'
expect '"event":"sound","clip":"dot_click","source":"Main Camera","mode":"oneshot"}'
expect '{"t":3.5,"frame":210,"event":"destroy","name":"Line_L0_D0"}'
# the snapshot shows the finished stroke as one line through its six dots
expect '"line":[[0,3.73,10],[-0.42,2.69,10],[-0.87,1.65,10],[-1.29,0.61,10],[-1.72,-0.43,10],[-2.15,-1.51,10]]'
[ "$(grep -c '"event":"snapshot"' "$log")" -eq 1 ] || fail "not one snapshot"

"$binary" --headless --seed 7 --script "$work/trace.txt" --events - >"$work/b.jsonl" 2>/dev/null
cmp -s "$log" "$work/b.jsonl" || fail "the same seed and script give a different log on standard output"
"$binary" --headless --touch --seed 7 --script "$work/trace.txt" --events "$work/c.jsonl" 2>/dev/null
cmp -s "$log" "$work/c.jsonl" || fail "the touch path gives a different log from the mouse path"
"$binary" --headless --window 320x200 --seed 7 --script "$work/trace.txt" --screenshot-at 3 "$work/shot.png" 2>"$work/err" ||
  fail "headless screenshot run: $(cat "$work/err")"
"$png_check" "$work/shot.png" 320 200 >/dev/null || fail "the headless screenshot is missing or blank"

# Refusals: exit status and the one line that says why.
refused() {  # STATUS LINE ARGS...
  local want=$1 line=$2; shift 2
  "$binary" "$@" >"$work/out" 2>&1; local got=$?
  [ "$got" -eq "$want" ] || fail "$* exits $got, not $want: $(cat "$work/out")"
  # shellcheck disable=SC2053 # LINE may hold * for any text
  [[ "$(head -n1 "$work/out")" == $line ]] || fail "$* says: $(head -n1 "$work/out")"
}
printf '0.5 tap Btn_Upper\n# fine so far\n1.0 wiggle 3 4\n2 quit\n' >"$work/bad.txt"
refused 2 "chalkdots: $work/bad.txt: line 3: unknown action 'wiggle'" --headless --script "$work/bad.txt"
printf '1.0 down 3\n' >"$work/bad2.txt"
refused 2 "chalkdots: $work/bad2.txt: line 1: down takes 2 numbers" --headless --script "$work/bad2.txt" --quit-at 1
printf '0.5 tap Btn_Nowhere\n1 quit\n' >"$work/missing.txt"
# ... and the names the scene does offer (the menu's buttons among them)
refused 1 "chalkdots: $work/missing.txt: line 1: tap: no active object is named 'Btn_Nowhere' (scene 'menu' has: *Btn_Upper, Btn_Lower, Btn_Numbers,*)" \
  --headless --script "$work/missing.txt" --events "$work/missing.jsonl"
# A control that is there but hidden at that moment (the grid's close before the grid opens).
printf '0.5 tap Btn_Upper\n3 tap Btn_CloseGrid\n5 quit\n' >"$work/hidden.txt"
refused 1 "chalkdots: $work/hidden.txt: line 2: tap: no active object is named 'Btn_CloseGrid': it exists but is hidden (inactive) now" \
  --headless --script "$work/hidden.txt"
grep -q '"event":"quit"' "$work/missing.jsonl" && fail "a run stopped by a failed action logs a quit"
refused 2 "chalkdots: --headless needs --quit-at SECONDS or a --script that ends with quit" --headless
printf '1 snapshot\n' >"$work/endless.txt"
refused 2 "chalkdots: --headless needs --quit-at SECONDS or a script that ends with quit ($work/endless.txt has no quit)" \
  --headless --script "$work/endless.txt"
refused 2 "chalkdots: --seed wants a whole number from 0 to 4294967295, not '4294967296'" --seed 4294967296

[ "$failures" -eq 0 ] && echo "PASS: scripted play, event log, refusals"
exit $(( failures > 0 ))
