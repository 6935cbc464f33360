#!/usr/bin/env bash
# Starts a game binary in a real window under Xvfb, finds the window, clicks in it and
# checks that the frame it writes is not blank. RENDERER (gpu or software) is passed as
# --renderer and the start-up line must name it; without it the binary chooses.
# Usage: smoke_test.sh BINARY [PNG_CHECK [RENDERER]]     Exit 77 (skipped) without Xvfb or xdotool.
set -uo pipefail
binary=${1:?usage: smoke_test.sh BINARY [PNG_CHECK [RENDERER]]}
png_check=${2:-}
renderer=${3:-}

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (make test installs xvfb and xdotool)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""; game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the pipe (no race with
# other test runs choosing the same number). -noreset: no reset when its last client
# (the xdotool check below) leaves. An Xvfb that exits frees its abstract socket before
# it unlinks /tmp/.X11-unix/XN, so one just started on the same number can lose its
# socket file; a reset then makes the file anew and never answers the next client (the
# game hung in XOpenDisplay or fell back to SDL's offscreen driver: "no window", about
# 1 run in 100 with ten of these tests at once).
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
for _ in $(seq 300); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Under the sanitizers: SDL unloads the GL driver at exit, so whatever Mesa keeps has no
# frames left to match a suppression. Leaks are still checked in binary_test.sh (no GL).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset SDL_VIDEODRIVER
"$binary" --window 800x600 ${renderer:+--renderer "$renderer"} --screenshot-at 3 "$work/shot.png" >"$work/game.log" 2>&1 &
game_pid=$!

wid=""
for _ in $(seq 600); do
  wid=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1)
  [ -n "$wid" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$wid" ]; then
  if kill -0 "$game_pid" 2>/dev/null; then echo "FAIL: no window from $binary on $DISPLAY (it is still running)"
  else wait "$game_pid"; echo "FAIL: no window from $binary on $DISPLAY (it exited with status $?)"; game_pid=""; fi
  cat "$work/game.log"; exit 1
fi
echo "window $wid: $(xdotool getwindowname "$wid")"

xdotool mousemove --window "$wid" 200 150 click 1
xdotool mousemove --window "$wid" 600 450 mousedown 1 mousemove --window "$wid" 620 460 mouseup 1

for _ in $(seq 600); do [ -s "$work/shot.png" ] && break; sleep 0.1; done
[ -s "$work/shot.png" ] || { echo "FAIL: no screenshot written"; cat "$work/game.log"; exit 1; }

kill -TERM "$game_pid"   # SDL turns SIGTERM into a quit event: a clean exit
wait "$game_pid"; status=$?
game_pid=""
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status after SIGTERM"; cat "$work/game.log"; exit 1; }

drawing=$(grep -m1 '^chalkdots: drawing ' "$work/game.log")
echo "${drawing:-FAIL: no line says which renderer draws}"
[ -n "$drawing" ] || exit 1
case "$renderer" in
  gpu) [[ "$drawing" == "chalkdots: drawing with the GPU: "* ]] || { echo "FAIL: --renderer gpu does not draw with the GPU"; exit 1; } ;;
  software) [[ "$drawing" == "chalkdots: drawing in software ("* ]] || { echo "FAIL: --renderer software draws otherwise"; exit 1; } ;;
esac

if [ -n "$png_check" ]; then
  "$png_check" "$work/shot.png" 800 600 || { echo "FAIL: the screenshot is blank"; exit 1; }
fi
echo "PASS: window, clicks, screenshot, clean exit"
