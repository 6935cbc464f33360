#!/usr/bin/env bash
# The binary without a display: the command line's exit codes and messages, screenshots
# with SDL_VIDEODRIVER=dummy, and the one-line error when no window can open.
# Usage: binary_test.sh BINARY PNG_CHECK ASSETS (the build's asset folder)
set -uo pipefail
binary=${1:?}; png_check=${2:?}; assets=${3:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$binary" --help >"$work/out" 2>&1 || fail "--help exits non-zero"
grep -q -- "--screenshot-at SECONDS FILE" "$work/out" || fail "--help does not list --screenshot-at"
"$binary" --version | grep -Eq '^chalkdots [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"

"$binary" --window 12 >"$work/out" 2>&1; status=$?
[ "$status" -eq 2 ] || fail "bad --window exits $status, not 2"
[ "$(head -n1 "$work/out")" = "chalkdots: --window wants WIDTHxHEIGHT in pixels, like 1280x720, not '12'" ] ||
  fail "bad --window says: $(cat "$work/out")"
"$binary" --window 16000x16000 >"$work/out" 2>&1; status=$?
[ "$status" -eq 2 ] || fail "huge --window exits $status, not 2"
grep -q "^chalkdots: --window size '16000x16000' is out of range (1 to 8192 pixels a side)" "$work/out" ||
  fail "huge --window says: $(cat "$work/out")"
grep -q "Try 'chalkdots --help'" "$work/out" || fail "no usage hint after an error"

env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$binary" >"$work/out" 2>&1; status=$?
[ "$status" -eq 1 ] || fail "no display exits $status, not 1"
grep -q "^chalkdots: cannot open a window: " "$work/out" || fail "no display says: $(cat "$work/out")"

# No display and no driver asked for: SDL falls back on its own to a driver that shows
# nothing, and the game ran on where no one saw it. (Where a console screen can be
# opened, SDL's KMSDRM driver would show the game there: not checked.)
if ! compgen -G "/dev/dri/card*" >/dev/null; then
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$binary" --window 320x200 >"$work/out" 2>&1; status=$?
  [ "$status" -eq 1 ] || fail "no display, no driver asked for: exits $status, not 1"
  grep -q "^chalkdots: cannot open a window: no display (DISPLAY is not set)$" "$work/out" ||
    fail "no display, no driver asked for, says: $(cat "$work/out")"
fi

# A display that accepts and never answers (an X server gone deaf): XOpenDisplay waits for
# ever, and SIGTERM still ends the game.
python3 - "$work/deaf" <<'EOF' &
import os, socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
for n in range(4000 + os.getpid() % 1000, 6000):
    try:
        s.bind("\0/tmp/.X11-unix/X%d" % n)
        break
    except OSError:
        pass
s.listen(8)
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(str(n))
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
time.sleep(120)
EOF
deaf_pid=$!
for _ in $(seq 100); do [ -s "$work/deaf" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/deaf")" SDL_VIDEODRIVER=x11 "$binary" --window 320x200 >"$work/out" 2>&1 &
pid=$!
sleep 1
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  fail "SIGTERM does not end a game whose display never answers"
  kill -KILL "$pid"
fi
wait "$pid" 2>/dev/null
kill "$deaf_pid"; wait "$deaf_pid" 2>/dev/null

# A missing picture, and a missing index: one line naming what is missing, exit 1.
cp -r "$assets" "$work/assets"
# A font that is there but does not load is a missing one: the system's Andika draws the
# text (the grown-ups' sum, exactly as with the font file gone), and one line names the
# file (not a warning at every text size, nor none).
font="$work/assets/fonts/Andika-Regular.ttf"
cp "$font" "$work/font.ttf"
printf '1 tap Btn_Rate\n2 quit\n' >"$work/gate.txt"
gate() { CHALKDOTS_ASSETS="$work/assets" "$binary" --headless --seed 7 --script "$work/gate.txt" --screenshot-at 1.8 "$1" >"$work/out" 2>&1; }
if [ -f /usr/share/fonts/truetype/andika/Andika-Regular.ttf ]; then
  rm "$font"
  gate "$work/gone.png" || fail "a missing font: $(cat "$work/out")"
  for damage in empty cut junk; do
    case $damage in
      empty) : >"$font" ;;
      cut) head -c 4000 "$work/font.ttf" >"$font" ;;
      junk) printf 'not a font\n' >"$font" ;;
    esac
    gate "$work/$damage.png"; status=$?
    [ "$status" -eq 0 ] || fail "a font file that is $damage exits $status: $(cat "$work/out")"
    [ "$(grep -c -i "font" "$work/out")" -eq 1 ] || fail "a font file that is $damage gives other than one line: $(cat "$work/out")"
    grep -q "^chalkdots: the font $font does not load (.*); using /usr/share/fonts/truetype/andika/Andika-Regular.ttf instead$" \
      "$work/out" || fail "a font file that is $damage says: $(cat "$work/out")"
    cmp -s "$work/gone.png" "$work/$damage.png" || fail "a font file that is $damage draws other text than the system font"
  done
  grep -q "(the file is empty)" <(: >"$font"; gate "$work/empty.png"; cat "$work/out") || fail "an empty font is not said to be empty"
fi
cp "$work/font.ttf" "$font"
# A word list that leaves a letter without its four pictures stops the game at start, as
# a missing picture does.
cp "$work/assets/data/phonics.tsv" "$work/phonics.tsv"
: >"$work/assets/data/phonics.tsv"
CHALKDOTS_ASSETS="$work/assets" "$binary" --headless --quit-at 1 >"$work/out" 2>&1; status=$?
[ "$status" -eq 1 ] || fail "an empty word list exits $status, not 1"
[ "$(cat "$work/out")" = "chalkdots: data/phonics.tsv: letter A has no pictures (4 needed)" ] ||
  fail "an empty word list says: $(cat "$work/out")"
cp "$work/phonics.tsv" "$work/assets/data/phonics.tsv"
rm "$work/assets/pictures/menu/title.png"
CHALKDOTS_ASSETS="$work/assets" SDL_VIDEODRIVER=dummy "$binary" >"$work/out" 2>&1; status=$?
[ "$status" -eq 1 ] || fail "a missing picture exits $status, not 1"
[ "$(cat "$work/out")" = "chalkdots: missing asset: $work/assets/pictures/menu/title.png" ] ||
  fail "a missing picture says: $(cat "$work/out")"
rm "$work/assets/index.tsv"
CHALKDOTS_ASSETS="$work/assets" SDL_VIDEODRIVER=dummy "$binary" >"$work/out" 2>&1; status=$?
[ "$status" -eq 1 ] || fail "a missing index exits $status, not 1"
[ "$(wc -l < "$work/out")" -eq 1 ] && grep -q "index.tsv" "$work/out" || fail "a missing index says: $(cat "$work/out")"

# Two screenshots of the menu (it shows 0.23 s after start) from the dummy driver, then a quit by SIGTERM.
SDL_VIDEODRIVER=dummy "$binary" --window 320x200 --screenshot-at 1 "$work/a.png" \
  --screenshot-at 0.5 "$work/b.png" >"$work/game.log" 2>&1 &
pid=$!
for _ in $(seq 100); do [ -s "$work/a.png" ] && [ -s "$work/b.png" ] && break; sleep 0.1; done
kill -TERM "$pid"; wait "$pid"; status=$?
[ "$status" -eq 0 ] || fail "dummy run exits $status: $(cat "$work/game.log")"
for f in a b; do
  "$png_check" "$work/$f.png" 320 200 >/dev/null || fail "screenshot $f.png is missing or blank"
done

# No sound card: one line says the game plays silently; ALSA's own lines only with --verbose.
printf '0.5 tap Btn_Upper\n1.5 quit\n' >"$work/sound.txt"
sound_run() { env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy "$binary" --window 320x200 "$@" --script "$work/sound.txt" 2>"$work/sound.err" >/dev/null; }
sound_run
if grep -q "no sound device" "$work/sound.err"; then
  [ "$(grep -c "playing silently" "$work/sound.err")" -eq 1 ] || fail "not one 'playing silently' line: $(cat "$work/sound.err")"
  grep -q "^ALSA lib" "$work/sound.err" && fail "ALSA's own lines without --verbose: $(head -c 300 "$work/sound.err")"
  if ls /usr/lib/*/libasound.so.2 >/dev/null 2>&1; then
    sound_run --verbose
    grep -q "^ALSA lib" "$work/sound.err" || echo "note: --verbose run printed no ALSA line (this machine's ALSA is quiet)"
  fi
else
  echo "skip: this machine has a sound device, so the no-sound-card message cannot be checked"
fi

# Keeping and moving progress: one-shot commands on the player's files or those of --settings.
mkdir -p "$work/keep"
printf 'VOICE=0\n' >"$work/keep/settings.txt"
"$binary" --settings "$work/keep/settings.txt" --export-progress "$work/keep/out.json" >"$work/out" 2>&1 ||
  fail "--export-progress exits non-zero: $(cat "$work/out")"
grep -q '"settings":{"VOICE":0}' "$work/keep/out.json" || fail "the export lacks the settings: $(head -c 200 "$work/keep/out.json")"
"$binary" --import-progress "$work/keep/out.json" >"$work/out" 2>&1 || fail "--import-progress exits non-zero: $(cat "$work/out")"
player=$(find "$work/data" -name settings.txt | head -n1)
[ -n "$player" ] && [ "$(cat "$player")" = "VOICE=0" ] || fail "the import did not reach the player's settings"
echo '{"format":"chalkdots-export","version":9}' >"$work/keep/newer.json"
"$binary" --settings "$work/keep/settings.txt" --import-progress "$work/keep/newer.json" >"$work/out" 2>&1; status=$?
[ "$status" -eq 1 ] || fail "a newer export imports with exit $status, not 1"
grep -q "newer Chalkdots.*nothing was changed" "$work/out" || fail "a newer export says: $(cat "$work/out")"
"$binary" --export-progress a.json --import-progress b.json >"$work/out" 2>&1; status=$?
[ "$status" -eq 2 ] || fail "export and import together exit $status, not 2"

# A headless run's corner exports into its scratch folder, never into the home's documents.
mkdir -p "$work/keephome/Documents"
printf '0.5 tap Btn_GrownUps\n0.6 tap Key_1\n0.7 tap Key_4\n1.0 tap Btn_Keep\n1.2 tap Btn_Export\n1.4 tap Btn_Import\n' >"$work/keep/corner.script"
HOME="$work/keephome" SDL_VIDEODRIVER=dummy "$binary" --headless --seed 3 --script "$work/keep/corner.script" \
  --quit-at 1.6 --events "$work/keep/corner.events" >"$work/out" 2>&1 || fail "a headless export: $(cat "$work/out")"
[ "$(grep -c '"clip":"button_click"' "$work/keep/corner.events")" -eq 6 ] && grep -q '"name":"GrownUps"' "$work/keep/corner.events" ||
  fail "the headless run did not tap its way to Export and Import"
[ -z "$(ls -A "$work/keephome/Documents")" ] || fail "a headless run wrote $(ls -A "$work/keephome/Documents") into the home"

# The settings folder follows the XDG rules: a relative XDG_DATA_HOME is ignored (not a
# folder made in the starting folder); the home's data folder is used instead.
mkdir -p "$work/start" "$work/home"
(cd "$work/start" && HOME="$work/home" XDG_DATA_HOME=relative SDL_VIDEODRIVER=dummy \
  "$binary" --window 320x200 --quit-at 0.3 >"$work/out" 2>&1) || fail "a relative XDG_DATA_HOME: $(cat "$work/out")"
[ -z "$(ls -A "$work/start")" ] || fail "a relative XDG_DATA_HOME made $(ls -A "$work/start") in the starting folder"
[ -d "$work/home/.local/share/chalkdots" ] || fail "no settings folder under the home"

[ "$failures" -eq 0 ] && echo "PASS: command line, errors and dummy-driver screenshots"
exit $(( failures > 0 ))
