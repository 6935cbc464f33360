#!/usr/bin/env bash
# The letter sounds through the game binary: a headless run whose settings hold
# LETTER_SOUNDS=1 says "sound_a" after A's name and before the first dots, and "sound_b"
# after B's when the child goes on; the rest of its log is the log of a run without it.
# Off (no such setting, or 0) the logs are the same bytes, with no letter sound in them.
# Usage: letter_sounds_binary_test.sh BINARY
set -uo pipefail
binary=${1:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat >"$work/play.txt" <<'EOF2'
0.5 tap Btn_Upper
3.0 tap Next
6.5 quit
EOF2
run() {  # run NAME SETTINGS-LINES
  printf '%s' "$2" >"$work/$1.settings"
  "$binary" --headless --seed 3 --script "$work/play.txt" --events "$work/$1.jsonl" --settings "$work/$1.settings" \
    2>"$work/err" || fail "$1: $(cat "$work/err")"
}
run on 'LETTER_SOUNDS=1
'
run off ''
run zero 'LETTER_SOUNDS=0
'

# The events of one letter, from its name to its first dot: the line numbers of each.
order() {  # order LOG NAME SOUND
  awk -v name="\"clip\":\"$2\"" -v sound="\"clip\":\"$3\"" '
    index($0, name) && !n { n = NR }
    n && index($0, sound) && !s { s = NR }
    n && index($0, "\"name\":\"Dot(Clone)\"") && !d { d = NR }
    END { print n + 0, s + 0, d + 0 }' "$1"
}
read -r name sound dot <<<"$(order "$work/on.jsonl" A sound_a)"
[ "$name" -gt 0 ] && [ "$sound" -gt "$name" ] && [ "$dot" -gt "$sound" ] ||
  fail "A's name, sound_a and the first dot are not in that order (lines $name, $sound, $dot)"
grep -q '"event":"sound","clip":"sound_a","source":"Main Camera"' "$work/on.jsonl" ||
  fail "sound_a is not said by the voice that names the letter"
b_line=$(grep -n '"clip":"B"' "$work/on.jsonl" | head -1 | cut -d: -f1)
[ -n "$b_line" ] && tail -n +"$b_line" "$work/on.jsonl" | grep -q '"clip":"sound_b"' ||
  fail "no sound_b after B's name"
[ "$(grep -c '"clip":"sound_' "$work/on.jsonl")" -eq 2 ] || fail "other letter sounds than sound_a and sound_b"

# A and B's sounds end before their dots would come: nothing else in the log moves.
grep -v '"clip":"sound_' "$work/on.jsonl" | cmp -s - "$work/off.jsonl" ||
  fail "with the sounds on, more than the sound lines changed"
cmp -s "$work/off.jsonl" "$work/zero.jsonl" || fail "LETTER_SOUNDS=0 changed the log"
grep -q '"clip":"sound_' "$work/off.jsonl" && fail "a letter sound with the setting off"

[ "$failures" -eq 0 ] && echo "letter sounds binary: all checks passed"
exit $((failures > 0))
