# Shared helpers for the content scripts (sourced, not run).
# ASSETS: the folder the game loads; WORK: scratch space under out/ (not committed).
CONTENT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$CONTENT_DIR/../.." && pwd)"
ASSETS="${ASSETS:-$ROOT/assets}"
WORK="${WORK:-$ROOT/out/content}"
JOBS="${JOBS:-$(nproc)}"
# Debian's ImageMagick, never a stand-in earlier on PATH.
IM_CONVERT=/usr/bin/convert
IM_MONTAGE=/usr/bin/montage
IM_IDENTIFY=/usr/bin/identify
# Same bytes on every run: no timestamps in PNG chunks, fixed OGG serial numbers.
export SOURCE_DATE_EPOCH=0
export SOX_OPTS="-R"

# finish_voice IN.wav OUT.ogg [sox effects...]: mono 22.05 kHz OGG, normalised, silence
# trimmed at both ends (normalise first so quiet onsets survive), short pads, soft edges.
finish_voice() {
  local in="$1" out="$2"; shift 2
  mkdir -p "$(dirname "$out")"
  sox -q "$in" -c 1 -C 3 "$out" gain -6 "$@" rate 22050 norm -2 \
    silence 1 0.005 -50d reverse silence 1 0.005 -50d fade q 0.02 reverse \
    fade q 0.004 pad 0.03 0.08
}

# Phonic word list without its header: letter, name, art, spoken, sound.
phonics_rows() { grep -v '^#' "$CONTENT_DIR/phonics.tsv"; }

# rasterise JOBLIST: lines "svg<TAB>width<TAB>height<TAB>png", run in parallel.
rasterise() {
  while IFS=$'\t' read -r svg w h png; do
    mkdir -p "$(dirname "$png")"
    printf '%s\0%s\0%s\0%s\0' "$svg" "$w" "$h" "$png"
  done < "$1" | xargs -0 -n 4 -P "$JOBS" sh -c 'rsvg-convert -w "$1" -h "$2" "$0" -o "$3"'
}
