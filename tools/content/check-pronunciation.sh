#!/usr/bin/env bash
# A second opinion on the spoken texts, since nobody here can listen: the phones Festival
# speaks for each picture name beside the phones flite reads for the written name.
# Prints the pairs that differ, for a person to judge; exits 0.
set -euo pipefail
source "$(dirname "$0")/common.sh"
tmp="$WORK/pron"; mkdir -p "$tmp"
{
  echo '(voice_cmu_us_slt_arctic_hts)'
  echo '(define (phones txt) (let ((u (utt.synth (eval (list (quote Utterance) (quote Text) txt))))) (mapcar (lambda (s) (format t "%s " (item.name s))) (utt.relation.items u (quote Segment))) (format t "\n")))'
  phonics_rows | while IFS=$'\t' read -r letter name art spoken sound; do printf '(phones "%s")\n' "$spoken"; done
} > "$tmp/p.scm"
festival -b "$tmp/p.scm" | sed 's/pau //g; s/ *$//' > "$tmp/festival.txt"
phonics_rows | while IFS=$'\t' read -r letter name art spoken sound; do
  flite -voice rms -t "$name" -ps -o /dev/null | tail -1 | sed 's/pau //g; s/ *$//'
done > "$tmp/flite.txt"
paste <(phonics_rows | cut -f2,4) "$tmp/festival.txt" "$tmp/flite.txt" |
  awk -F'\t' '{ a=$3; b=$4; gsub(/ /,"",a); gsub(/ /,"",b); if (a != b) printf "%-12s %-14s festival: %-24s flite(name): %s\n", $1, "(" $2 ")", $3, $4 }'
