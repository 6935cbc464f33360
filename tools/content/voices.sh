#!/usr/bin/env bash
# Speech: letter and number names in two voices, phonic picture names, praise, the
# connecting "is for", the memory match card sounds and the spoken animal sounds.
# Female: Festival with the HTS voice cmu_us_slt (slowed a little for children).
# Male: flite's rms voice, stretched.
set -euo pipefail
source "$(dirname "$0")/common.sh"
tmp="$WORK/voices"; rm -rf "$tmp"; mkdir -p "$tmp/raw"
S="$ASSETS/sounds"

letters=(A B C D E F G H I J K L M N O P Q R S T U V W X Y Z)
# Festival says a lone capital as "uh": spell the letter names out.
female_names=(ay bee see dee ee eff jee aych eye jay kay el em en oh pee cue ar ess tee you vee "double you" ex why zee)
numbers=(one two three four five six seven eight nine ten)

# Job list: voice <TAB> text <TAB> output (relative to assets/sounds) <TAB> extra sox effects
jobs="$tmp/jobs.tsv"; : > "$jobs"
add() { printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "${4:-}" >> "$jobs"; }

for i in "${!letters[@]}"; do
  L=${letters[$i]}
  add male "$L" "voices/letters_male/$L"
  add female "${female_names[$i]}" "voices/letters_female/$L"
  # Memory match: a capital card says the letter, a small-letter card says "small a".
  add female "${female_names[$i]}" "match/type1/$L"
  add female "small ${female_names[$i]}" "match/type2/$L"
done
for n in $(seq 1 10); do
  add male "${numbers[$((n-1))]}" "voices/numbers_male/$n"
  add female "${numbers[$((n-1))]}" "voices/numbers_female/$n"
done

# Picture names; the first and second picture of each letter also voice the match
# cards of type 3 ("A" "is for" "apple") and type 4 (picture with its written name).
declare -A seen=()
while IFS=$'\t' read -r letter name art spoken sound; do
  add female "$spoken" "phonics_names/$name"
  count=${seen[$letter]:-0}
  if [ "$count" -eq 0 ]; then add female "$spoken" "match/type3/$letter"; fi
  if [ "$count" -eq 1 ]; then add female "$spoken" "match/type4/$letter"; fi
  seen[$letter]=$((count + 1))
  case "$sound" in
    say:*)
      words=${sound#say:}
      # Big animals speak low, small ones high.
      case "$name" in
        dinosaur|lion|tiger|ox|cow|gorilla) fx="pitch -500 reverb 30" ;;
        kitten|mouse) fx="pitch 400" ;;
        horse|zebra|unicorn|goat) fx="pitch -150 tremolo 9 40" ;;
        *) fx="" ;;
      esac
      add female "$words" "phonics_sounds/${name}_sound" "$fx" ;;
  esac
done < <(phonics_rows)

add female "is for" "match/is_for"
add female "Great job!" "praise/great_job"
add female "Well done!" "praise/well_done"
add female "Awesome!" "praise/awesome"
add female "You did it!" "praise/you_did_it"
add female "Super star!" "praise/super_star"
add female "Excellent!" "praise/excellent"
add male "Hooray!" "praise/hooray"
add male "Good work!" "praise/good_work"

# Female voice: one Festival process per chunk of jobs, the chunks in parallel.
awk -F'\t' '$1=="female"' "$jobs" | nl -ba -w1 -s$'\t' > "$tmp/female.tsv"
split -n "l/$JOBS" -d "$tmp/female.tsv" "$tmp/female.part."
for part in "$tmp"/female.part.*; do
  {
    echo '(voice_cmu_us_slt_arctic_hts)'
    echo '(set! hts_engine_params (append hts_engine_params (list (list "-r" 0.85))))'
    echo '(define (say txt file) (utt.save.wave (utt.synth (eval (list (quote Utterance) (quote Text) txt))) file (quote riff)))'
    while IFS=$'\t' read -r num voice text out fx; do
      printf '(say "%s" "%s/raw/f%s.wav")\n' "$text" "$tmp" "$num"
    done < "$part"
  } > "$part.scm"
done
ls "$tmp"/female.part.*.scm | xargs -P "$JOBS" -n 1 festival -b

# Male voice: flite per clip.
awk -F'\t' '$1=="male"' "$jobs" | nl -ba -w1 -s$'\t' > "$tmp/male.tsv"
while IFS=$'\t' read -r num voice text out fx; do
  printf '%s\0%s\0' "$text" "$tmp/raw/m$num.wav"
done < "$tmp/male.tsv" | xargs -0 -n 2 -P "$JOBS" sh -c 'flite -voice rms --setf duration_stretch=1.25 -t "$0" -o "$1"'

# Clean-up and encoding, in parallel.
finish_all() {
  local prefix="$1" list="$2"
  while IFS=$'\t' read -r num voice text out fx; do
    printf '%s\0%s\0%s\0' "$tmp/raw/$prefix$num.wav" "$S/$out.ogg" "$fx"
  done < "$list"
}
export -f finish_voice
{ finish_all f "$tmp/female.tsv"; finish_all m "$tmp/male.tsv"; } |
  xargs -0 -n 3 -P "$JOBS" bash -c 'finish_voice "$0" "$1" $2'
echo "voices: $(wc -l < "$jobs") clips"
