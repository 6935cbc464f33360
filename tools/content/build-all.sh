#!/usr/bin/env bash
# Rebuilds everything under assets/ on a fresh Debian machine: installs its own tools,
# generates pictures, voices, sounds and music, ships the font and licence texts, writes
# assets/index.tsv, then checks every clip and the size budget.
#
# Letter pictures need the tracing geometry as JSON. It comes from CHALKDOTS_STROKES_JSON
# when set, otherwise from the export_strokes program of the catalogue build. Without
# either, the committed letter pictures are kept as they are (and a warning says so).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
cd "$ROOT"

bash tools/install-deps.sh festival festvox-us-slt-hts flite sox libsox-fmt-all \
  librsvg2-bin imagemagick fonts-sil-andika fonts-dejavu-core \
  pocketsphinx pocketsphinx-en-us pngquant
# Node: Debian's, unless the machine already has one.
command -v node >/dev/null && command -v npm >/dev/null || bash tools/install-deps.sh nodejs npm
(cd "$CONTENT_DIR" && npm ci --no-audit --no-fund --loglevel=error)

mkdir -p "$WORK"
strokes="${CHALKDOTS_STROKES_JSON:-}"
if [ -z "$strokes" ]; then
  if bash tools/install-deps.sh >/dev/null && cmake --preset release >/dev/null &&
     cmake --build --preset release --target export_strokes >/dev/null 2>&1; then
    strokes="$WORK/strokes.json"
    build/release/catalogue/export_strokes > "$strokes"
  fi
fi

# Start clean so nothing stale survives; the letters only when they can be redrawn.
rm -rf "$ASSETS/sounds" "$ASSETS/music" "$ASSETS/fonts" "$ASSETS/licences"
find "$ASSETS/pictures" -mindepth 1 -maxdepth 1 ! -name letters -exec rm -rf {} + 2>/dev/null || true

pids=()
# A failed step stops the build: stop the other steps too, rather than leave them writing.
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
bash "$CONTENT_DIR/pictures.sh" & pids+=($!)
bash "$CONTENT_DIR/voices.sh" & pids+=($!)
bash "$CONTENT_DIR/sounds.sh" & pids+=($!)
if [ -n "$strokes" ]; then
  rm -rf "$ASSETS/pictures/letters"
  ( node "$CONTENT_DIR/letters.mjs" "$strokes" "$ASSETS" "$WORK" && rasterise "$WORK/letters.jobs" ) & pids+=($!)
else
  echo "build-all: WARNING: no stroke geometry (set CHALKDOTS_STROKES_JSON or build export_strokes);" \
       "keeping the committed letter pictures" >&2
fi
for p in "${pids[@]}"; do wait "$p"; done
node "$CONTENT_DIR/level-sounds.mjs" "$ASSETS" "$WORK"
# Letter sounds, cut from the voices of the letter names and as loud as those; the measures
# that judge them are tested first.
node --test "$CONTENT_DIR/tests/"
node "$CONTENT_DIR/letter-sounds.mjs" "$ASSETS" "$WORK"
if [ -n "$strokes" ]; then node "$CONTENT_DIR/check-letters.mjs" "$strokes" "$ASSETS"; fi

# Font, shipped unchanged, and every licence text.
mkdir -p "$ASSETS/fonts" "$ASSETS/licences"
cp /usr/share/fonts/truetype/andika/Andika-Regular.ttf "$ASSETS/fonts/"  # the game draws no bold text
sed -n '/^ This Font Software is Copyright/,$p' /usr/share/doc/fonts-sil-andika/copyright | sed 's/^ //; s/^\.$//' > "$ASSETS/fonts/OFL.txt"
cp "$ASSETS/fonts/OFL.txt" "$ASSETS/licences/Andika-OFL-1.1.txt"
cp /usr/share/common-licenses/Apache-2.0 "$ASSETS/licences/Noto-Emoji-Apache-2.0.txt"
for pkg in festival festvox-us-slt-hts festlex-cmu festlex-poslex flite; do
  cp "/usr/share/doc/$pkg/copyright" "$ASSETS/licences/$pkg-copyright.txt"
done

# Every picture sound the word list asks for was made, and none that it does not.
want=$(phonics_rows | awk -F'\t' '$5 != "-" {print $2 "_sound"}' | sort)
have=$(find "$ASSETS/sounds/phonics_sounds" -type f -printf '%f\n' | sed 's/\.[a-z]*$//' | sort)
if [ "$want" != "$have" ]; then
  echo "build-all: picture sounds differ from phonics.tsv:" >&2; diff <(echo "$want") <(echo "$have") >&2; exit 1
fi

# The pictures of each letter in the order the word list gives them (the scenes read it:
# the first three of a letter are always shown).
mkdir -p "$ASSETS/data"
{ printf '# letter\tpicture\n'; phonics_rows | cut -f1,2; } > "$ASSETS/data/phonics.tsv"

bash "$CONTENT_DIR/optimise-pictures.sh" "$ASSETS/pictures"
node "$CONTENT_DIR/index.mjs" "$ASSETS"
bash "$CONTENT_DIR/measure-clips.sh"
# What a recogniser hears of every spoken clip, and each picture sound's loudness against
# its name: fails when a sound is more than 3 dB off or two pictures share one.
node "$CONTENT_DIR/check-clips.mjs" "$ASSETS" --strict
# Held sounds held, stops without a vowel after them, loudness, and which sound a recogniser
# hears: fails when a goal is missed.
node "$CONTENT_DIR/check-letter-sounds.mjs" "$ASSETS" --strict
bash "$CONTENT_DIR/contact-sheet.sh" >/dev/null

# Budget: the whole set under 25 MB, no file over 5 MB.
total=$(du -sb "$ASSETS" | cut -f1)
big=$(find "$ASSETS" -type f -size +5M)
echo "assets: $(awk -v b="$total" 'BEGIN{printf "%.1f MB", b/1e6}') in $(find "$ASSETS" -type f | wc -l) files"
if [ "$total" -ge 25000000 ] || [ -n "$big" ]; then
  echo "build-all: over budget ${big:+(big files: $big)}" >&2; exit 1
fi
