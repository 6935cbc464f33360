#!/usr/bin/env bash
# The binary against hostile files and a full disk: each is refused or worked around with
# one clear line and its exit status, never a hang, a silent success or lost settings.
# Usage: hostile_input_test.sh BINARY ASSETS (the build's asset folder)
set -uo pipefail
binary=${1:?}; assets=${2:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { timeout 60 "$binary" "$@" >"$work/out" 2>"$work/err"; }  # a hang fails as 124
says() { grep -qF -- "$1" "$work/err" || fail "$2: stderr lacks '$1': $(head -c 400 "$work/err")"; }
printf '0.2 snapshot\n0.3 quit\n' >"$work/ok.txt"

# A full disk under the event log or the recording: a message and exit 1, not 0.
if [ -w /dev/full ]; then
  run --headless --script "$work/ok.txt" --events /dev/full; status=$?
  [ "$status" -eq 1 ] || fail "--events /dev/full exits $status"
  says "chalkdots: cannot write the event log /dev/full: No space left on device" "--events /dev/full"
  run --headless --script "$work/ok.txt" --record /dev/full; status=$?
  [ "$status" -eq 1 ] || fail "--record /dev/full exits $status"
  says "chalkdots: cannot write the recording /dev/full: No space left on device" "--record /dev/full"
fi

# Scripts that are not small regular files.
mkdir "$work/folder"
run --headless --script "$work/folder"; status=$?
[ "$status" -eq 2 ] || fail "a folder as the script exits $status"
says "chalkdots: cannot read the script $work/folder: not a regular file" "a folder as the script"
mkfifo "$work/fifo"
run --headless --script "$work/fifo"; status=$?
[ "$status" -eq 2 ] || fail "a FIFO as the script exits $status"
says "not a regular file" "a FIFO as the script"
truncate -s $((32 * 1024 * 1024 + 1)) "$work/huge.txt"
run --headless --script "$work/huge.txt"; status=$?
[ "$status" -eq 2 ] || fail "a 32 MiB script exits $status"
says "chalkdots: cannot read the script $work/huge.txt: larger than 33554432 bytes" "a huge script"
printf '0.5 down-px 1e39 100\n1 quit\n' >"$work/far.txt"
run --headless --script "$work/far.txt" --record "$work/rec.txt"; status=$?
[ "$status" -eq 2 ] || fail "a coordinate beyond float range exits $status"
run --headless --quit-at 1e300; status=$?
[ "$status" -eq 2 ] || fail "--quit-at 1e300 exits $status (a run that never ends)"

# Settings in places that are not settings files: the defaults, one warning, the run goes on.
for odd in /dev/zero "$work/fifo" "$work/folder"; do
  run --headless --quit-at 0.5 --settings "$odd"; status=$?
  [ "$status" -eq 0 ] || fail "--settings $odd exits $status"
  says "is not a regular file; using the defaults" "--settings $odd"
done
# An oversized settings file is set aside whole, never deleted.
{ for i in $(seq 1 70000); do echo "KEY_$i=$i"; done; } >"$work/big.txt"
cp "$work/big.txt" "$work/big.orig"
run --headless --quit-at 0.5 --settings "$work/big.txt"; status=$?
[ "$status" -eq 0 ] || fail "an oversized settings file exits $status"
says "is larger than 1048576 bytes; set aside as \"$work/big.txt.bad\", using the defaults" "oversized settings"
cmp -s "$work/big.orig" "$work/big.txt.bad" || fail "the oversized settings file was not kept whole as .bad"

# The scratch settings folder of a headless run goes however the run ends: done, stopped,
# or a content fault (which leaves through exit(1)).
run --headless --quit-at 0.3 || fail "a plain headless run: $(cat "$work/err")"
timeout -s TERM 1 "$binary" --headless --quit-at 100000 >/dev/null 2>&1
mkdir "$work/assets"
for f in "$assets"/*; do ln -s "$(readlink -f "$f")" "$work/assets/"; done
rm "$work/assets/data" && mkdir "$work/assets/data"   # no phonics word list
CHALKDOTS_ASSETS="$work/assets" run --headless --quit-at 2; status=$?
[ "$status" -eq 1 ] || fail "a missing word list exits $status"
says "missing asset: data/phonics.tsv" "a missing word list"
left=$(ls -A "$TMPDIR")
[ -z "$left" ] || fail "scratch settings left in the temporary folder: $left"

[ "$failures" -eq 0 ] && echo "PASS: hostile files, a full disk, scratch settings removed"
exit $(( failures > 0 ))
