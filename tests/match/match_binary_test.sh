#!/usr/bin/env bash
# The memory match through the game binary: opened from the menu by a script, its
# snapshot names the cards and carries each card's pair key as "tag"; the same seed and
# script give the same deal (the same log, byte for byte, and the same cards in a window),
# another seed another deal.
# Usage: match_binary_test.sh BINARY
set -uo pipefail
binary=${1:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat >"$work/match.txt" <<'EOF2'
0.5 tap Btn_AlphabetsModule
2.0 tap Card_1
2.5 snapshot
2.6 quit
EOF2
run() { "$binary" --headless --seed "$1" --script "$work/match.txt" --events "$2" 2>"$work/err" || fail "seed $1: $(cat "$work/err")"; }
run 7 "$work/a.jsonl"
run 7 "$work/b.jsonl"
cmp -s "$work/a.jsonl" "$work/b.jsonl" || fail "the same seed and script give different logs"

snapshot=$(grep '"event":"snapshot"' "$work/a.jsonl")
tags=$(grep -o '"name":"Card_[1-8]","tag":"[0-3]"' <<<"$snapshot" | sed 's/.*"tag":"\(.\)"/\1/' | sort | tr -d '\n')
[ "$tags" = "001122" ] || fail "six cards with the pair keys 0, 1 and 2 twice each, not '$tags'"
grep -q '"name":"Face"' <<<"$snapshot" || fail "no card face in the snapshot"
grep -q '"name":"LevelLabel".*"text":"LEVEL : 1"' <<<"$snapshot" || fail "no level label"
grep -q '"event":"sound","clip":"card_flip"' "$work/a.jsonl" || fail "no flip sound for the pressed card"
grep -q '"path":"Main Camera","name":"Main Camera","tag":"MainCamera"' <<<"$snapshot" || fail "the camera's tag is missing"

deal() { grep '"event":"snapshot"' "$1" | grep -o '"name":"Card_[1-8]","tag":"[0-3]"' | tr -d '\n'; }
different=0
for seed in 8 9 10; do
  run "$seed" "$work/s$seed.jsonl"
  [ "$(deal "$work/s$seed.jsonl")" != "$(deal "$work/a.jsonl")" ] && different=1
done
[ "$different" -eq 1 ] || fail "other seeds deal the very same board"

# A window run with the same seed and script deals the same board: a recording made in a
# window replays headless with the same cards.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$binary" --window 640x360 --seed 7 --script "$work/match.txt" \
  --events "$work/w.jsonl" 2>"$work/err" || fail "window run: $(cat "$work/err")"
[ -n "$(deal "$work/w.jsonl")" ] && [ "$(deal "$work/w.jsonl")" = "$(deal "$work/a.jsonl")" ] ||
  fail "the window run dealt another board: $(deal "$work/w.jsonl")"

[ "$failures" -eq 0 ] && echo "match binary: all checks passed"
exit $((failures > 0))
