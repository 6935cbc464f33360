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
  # Memory match: a small-letter card says "small a" (a capital card says the letter,
  # the same clip as the female letter voice; see below).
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
        # Each big animal its own: the lion roars, the tiger growls, the dinosaur
        # roars lower and longer, in a cave.
        lion|cow|gorilla) fx="pitch -500 reverb 30" ;;
        tiger) fx="pitch -600 tremolo 30 60 overdrive 6" ;;
        dinosaur) fx="pitch -900 tempo 0.8 overdrive 4 reverb 70" ;;
        mouse) fx="pitch 400" ;;
        horse|goat|goose) fx="pitch -150 tremolo 9 40" ;;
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
# Practice steps: after a letter written from memory that needs another go (gently).
add female "Let's try again!" "voices/practice/try_again"

# Letter names: a lone letter is short and easily heard as another, so each is made in
# several ways, in order of preference, and pick-letters.mjs keeps the first a recogniser
# tells apart from the other 25. Female: the HTS voice at normal speed, the same said as
# the end of "the letter ...", slowed, flite's slt voice (the same speaker), the vowel
# drawn out, slt slower; male: flite's rms voice stretched by 1.25, 1.5 and 1.0, then
# flite's awb and kal voices.
cand="$tmp/letters"; mkdir -p "$cand"
{
  echo '(voice_cmu_us_slt_arctic_hts)'
  echo '(define base_params hts_engine_params)'
  echo '(define (rate r) (set! hts_engine_params (cons (list "-r" r) base_params)))'
  echo '(define (synth txt) (utt.synth (eval (list (quote Utterance) (quote Text) txt))))'
  echo '(define (say txt file) (utt.save.wave (synth txt) file (quote riff)))'
  # Writes the whole carrier phrase and prints where its last n words begin.
  echo '(define (say_end txt n file) (let ((u (synth txt))) (utt.save.wave u file (quote riff))'
  echo '  (format t "%s\t%f\n" file (item.feat (nth (- (length (utt.relation.items u (quote Word))) n) (utt.relation.items u (quote Word))) "word_start"))))'
  for i in "${!letters[@]}"; do
    L=${letters[$i]}; n=$(wc -w <<< "${female_names[$i]}")
    echo '(rate 1.0)'
    printf '(say "%s" "%s/female_%s_1.wav")\n' "${female_names[$i]}" "$cand" "$L"
    printf '(say_end "the letter %s" %s "%s/female_%s_2.full.wav")\n' "${female_names[$i]}" "$n" "$cand" "$L"
    echo '(rate 0.85)'
    printf '(say "%s" "%s/female_%s_3.wav")\n' "${female_names[$i]}" "$cand" "$L"
    # A drawn-out vowel, a little quicker: "ohh" is the O this voice says most clearly.
    echo '(rate 1.15)'
    printf '(say "%s" "%s/female_%s_5.wav")\n' "${female_names[$i]/#oh/ohh}" "$cand" "$L"
  done
} > "$cand/female.scm"
festival -b "$cand/female.scm" > "$cand/carrier-starts.tsv"
while IFS=$'\t' read -r full start; do
  sox -q "$full" "${full%.full.wav}.wav" trim "$(awk -v s="$start" 'BEGIN{s -= 0.02; print s < 0 ? 0 : s}')"
done < "$cand/carrier-starts.tsv"
for L in "${letters[@]}"; do
  printf '%s\0%s\0%s\0%s\0' slt 1.25 "$L" "$cand/female_${L}_4.wav"
  printf '%s\0%s\0%s\0%s\0' rms 1.25 "$L" "$cand/male_${L}_1.wav"
  printf '%s\0%s\0%s\0%s\0' rms 1.5 "$L" "$cand/male_${L}_2.wav"
  printf '%s\0%s\0%s\0%s\0' rms 1.0 "$L" "$cand/male_${L}_3.wav"
  printf '%s\0%s\0%s\0%s\0' awb 1.25 "$L" "$cand/male_${L}_4.wav"
  printf '%s\0%s\0%s\0%s\0' awb 1.5 "$L" "$cand/male_${L}_5.wav"
  printf '%s\0%s\0%s\0%s\0' kal16 1.25 "$L" "$cand/male_${L}_6.wav"
  printf '%s\0%s\0%s\0%s\0' slt 1.8 "$L" "$cand/female_${L}_6.wav"
done | xargs -0 -n 4 -P "$JOBS" sh -c 'flite -voice "$0" --setf duration_stretch="$1" -t "$2" -o "$3"'
export -f finish_voice
for f in "$cand"/*_[0-9].wav; do printf '%s\0%s\0' "$f" "${f%.wav}.ogg"; done |
  xargs -0 -n 2 -P "$JOBS" bash -c 'finish_voice "$0" "$1"'
node "$CONTENT_DIR/pick-letters.mjs" "$cand" "$ASSETS"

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

# Picture names: the one made above is kept when a recogniser picks it out of all the
# picture names; otherwise the first of these that it does: the HTS voice at normal speed,
# the word said after "the" (cut from the phrase), and flite's slt voice.
pc="$tmp/names"; mkdir -p "$pc"
phonics_rows | cut -f2,4 > "$pc/names.tsv"
while IFS=$'\t' read -r name spoken; do
  cp "$S/phonics_names/$name.ogg" "$pc/name_${name}_1.ogg"
done < "$pc/names.tsv"
split -n "l/$JOBS" -d "$pc/names.tsv" "$pc/part."
for part in "$pc"/part.*; do
  {
    echo '(voice_cmu_us_slt_arctic_hts)'
    echo '(define base_params hts_engine_params)'
    echo '(define (synth txt) (utt.synth (eval (list (quote Utterance) (quote Text) txt))))'
    echo '(set! hts_engine_params (cons (list "-r" 1.0) base_params))'
    echo '(define (say txt file) (utt.save.wave (synth txt) file (quote riff)))'
    echo '(define (say_after_the txt file) (let ((u (synth (string-append "the " txt)))) (utt.save.wave u file (quote riff))'
    echo '  (format t "%s\t%f\n" file (item.feat (nth 1 (utt.relation.items u (quote Word))) "word_start"))))'
    while IFS=$'\t' read -r name spoken; do
      printf '(say "%s" "%s/name_%s_2.wav")\n' "$spoken" "$pc" "$name"
      printf '(say_after_the "%s" "%s/name_%s_3.full.wav")\n' "$spoken" "$pc" "$name"
    done < "$part"
  } > "$part.scm"
done
ls "$pc"/part.*.scm | xargs -P "$JOBS" -n 1 sh -c 'festival -b "$0" > "$0.starts"'
cat "$pc"/part.*.scm.starts | while IFS=$'\t' read -r full start; do
  sox -q "$full" "${full%.full.wav}.wav" trim "$(awk -v s="$start" 'BEGIN{s -= 0.02; print s < 0 ? 0 : s}')"
done
while IFS=$'\t' read -r name spoken; do
  printf '%s\0%s\0' "$spoken" "$pc/name_${name}_4.wav"
done < "$pc/names.tsv" | xargs -0 -n 2 -P "$JOBS" sh -c 'flite -voice slt --setf duration_stretch=1.25 -t "$0" -o "$1"'
for f in "$pc"/name_*_[2-9].wav; do printf '%s\0%s\0' "$f" "${f%.wav}.ogg"; done |
  xargs -0 -n 2 -P "$JOBS" bash -c 'finish_voice "$0" "$1"'
node "$CONTENT_DIR/pick-names.mjs" "$pc" "$ASSETS"
echo "voices: $(wc -l < "$jobs") clips, and the letter names"
