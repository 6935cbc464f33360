#!/usr/bin/env bash
# Measures every clip under assets/sounds and assets/music: length, peak, RMS, leading and
# trailing silence. Fails (exit 1) on a clip that is empty, clipped, too quiet or padded
# with silence, and on a WAV of 0.2 s or more (those belong in OGG).
# Writes out/clip-measurements.tsv and prints a summary.
set -euo pipefail
source "$(dirname "$0")/common.sh"
report="$ROOT/out/clip-measurements.tsv"; mkdir -p "$(dirname "$report")"

measure() {
  local f="$1" dur pk rms lead trail st tmp
  tmp=$(mktemp -d)
  dur=$(soxi -D "$f")
  st=$(sox "$f" -n stats 2>&1)
  pk=$(awk '/^Pk lev dB/ {print $4}' <<< "$st")
  rms=$(awk '/^RMS lev dB/ {print $4}' <<< "$st")
  # Silence = below -50 dBFS, measured by trimming it off each end.
  sox "$f" "$tmp/a.wav" silence 1 0.0005 -50d 2>/dev/null || true
  sox "$f" "$tmp/b.wav" reverse silence 1 0.0005 -50d 2>/dev/null || true
  lead=$(awk -v d="$dur" -v t="$( [ -s "$tmp/a.wav" ] && soxi -D "$tmp/a.wav" || echo 0)" 'BEGIN{printf "%.3f", d-t}')
  trail=$(awk -v d="$dur" -v t="$( [ -s "$tmp/b.wav" ] && soxi -D "$tmp/b.wav" || echo 0)" 'BEGIN{printf "%.3f", d-t}')
  rm -rf "$tmp"
  local why=""
  awk -v d="$dur" 'BEGIN{exit !(d < 0.005)}' && why+="empty "
  awk -v p="$pk" 'BEGIN{exit !(p == "-inf" || p > -0.3)}' && why+="clipped "
  # Picture sounds are set by loudness to their spoken name (level-sounds.mjs, checked by
  # check-clips.mjs): a steady tone may peak low at the same loudness.
  case "$f" in
    */phonics_sounds/*) ;;
    *) awk -v p="$pk" 'BEGIN{exit !(p < -12)}' && why+="quiet-peak " ;;
  esac
  awk -v r="$rms" 'BEGIN{exit !(r == "-inf" || r < -45)}' && why+="empty-or-quiet "
  case "$f" in
    */music/*)
      # A loop must not click where its end meets its start: the jump across the seam
      # may be no bigger than the steps between the samples just before it.
      seam=$( { sox "$f" -t dat - reverse trim 0 0.0003 | awk '!/^;/ {print $2}' | head -6 | tac
               sox "$f" -t dat - trim 0 0.0001 | awk '!/^;/ {print $2}' | head -1; } |
             awk '{v[NR]=$1} END {for (i=2;i<NR;i++) {d=v[i]-v[i-1]; if (d<0) d=-d; if (d>m) m=d}
                   j=v[NR]-v[NR-1]; if (j<0) j=-j; print (j <= 3*m + 0.01) ? "ok" : "bad"}')
      [ "$seam" = ok ] || why+="loop-seam " ;;
    *)
      awk -v l="$lead" 'BEGIN{exit !(l > 0.12)}' && why+="leading-silence "
      awk -v t="$trail" 'BEGIN{exit !(t > 0.25)}' && why+="trailing-silence " ;;
  esac
  case "$f" in *.wav) awk -v d="$dur" 'BEGIN{exit !(d >= 0.2)}' && why+="long-wav " ;; esac
  printf '%s\t%.3f\t%s\t%s\t%s\t%s\t%s\n' "${f#"$ASSETS"/}" "$dur" "$pk" "$rms" "$lead" "$trail" "${why:-ok}"
}
export -f measure
export ASSETS

{
  printf '# clip\tseconds\tpeak_dB\trms_dB\tlead_s\ttrail_s\tstatus\n'
  find "$ASSETS/sounds" "$ASSETS/music" -type f \( -name '*.ogg' -o -name '*.wav' \) -print0 |
    xargs -0 -n 1 -P "$JOBS" bash -c 'measure "$0"' | sort
} > "$report"

awk -F'\t' '!/^#/ {
  n++; s += $2; if (n == 1 || $2 < mn) mn = $2; if ($2 > mx) mx = $2
  if (n == 1 || $3 < pmin) pmin = $3; if (n == 1 || $3 > pmax) pmax = $3
  if ($5 > lead) lead = $5; if ($6 > trail) trail = $6
  if ($7 != "ok") { bad++; print "BAD  " $1 ": " $7 }
} END {
  printf "clips: %d, %.1f s in all, %.3f..%.3f s each; peak %s..%s dBFS; max lead %.3f s, max trail %.3f s; %d bad\n", n, s, mn, mx, pmin, pmax, lead, trail, bad
  exit bad > 0
}' "$report"
