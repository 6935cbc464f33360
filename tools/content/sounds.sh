#!/usr/bin/env bash
# Effects, jingles, picture sounds and the background music, all synthesised with sox.
# Clips shorter than 0.2 s stay WAV (an OGG header alone is bigger than them).
set -euo pipefail
source "$(dirname "$0")/common.sh"
tmp="$WORK/sounds"; rm -rf "$tmp"; mkdir -p "$tmp"
S="$ASSETS/sounds"
R=22050

# store RAW.wav GROUP/NAME: normalise, trim silence, then WAV or OGG by length.
store() {
  local in="$1" out="$2" len
  mkdir -p "$(dirname "$S/$out")"
  sox -q "$in" -c 1 "$tmp/n_$$.wav" gain -3 rate $R norm -3 \
    silence 1 0.001 -60d reverse silence 1 0.001 -60d fade q 0.004 reverse
  len=$(soxi -D "$tmp/n_$$.wav")
  rm -f "$S/$out.wav" "$S/$out.ogg"
  if awk -v l="$len" 'BEGIN { exit !(l < 0.2) }'; then
    sox -q "$tmp/n_$$.wav" -b 16 "$S/$out.wav"
  else
    sox -q "$tmp/n_$$.wav" -C 4 "$S/$out.ogg"
  fi
  rm -f "$tmp/n_$$.wav"
}
synth() { sox -q -n -r $R -c 1 "$@"; }
T() { echo "$tmp/$1.wav"; }

# ---- interface effects ----
synth "$(T t1)" synth 0.006 whitenoise vol 0.5 highpass 2500 fade l 0 0.006 0.0055
synth "$(T t2)" synth 0.05 sine 1800:900 vol 0.6 fade q 0.001 0.05 0.045
sox -q -m "$(T t1)" "$(T t2)" "$(T dot)"; store "$(T dot)" effects/dot_click

synth "$(T b1)" synth 0.03 sine 1200 fade q 0.001 0.03 0.028
synth "$(T b2)" synth 0.004 whitenoise vol 0.4 highpass 3000
sox -q -m "$(T b1)" "$(T b2)" "$(T btn)"; store "$(T btn)" effects/button_click

synth "$(T p1)" synth 0.09 sine 320:1400 fade q 0.002 0.09 0.06
synth "$(T p2)" synth 0.004 whitenoise vol 0.3
sox -q -m "$(T p1)" "$(T p2)" "$(T p3)"
sox -q "$(T p3)" "$(T pop)" pad 0 0.05 gain -6 reverb 20 50 30
store "$(T pop)" effects/pop_in

synth "$(T flip)" synth 0.14 pinknoise band 2500 1800 fade q 0.03 0.14 0.09 bend 0,600,0.1
store "$(T flip)" effects/card_flip

# No pair: two soft falling notes; a pair: a rising triad.
synth "$(T w1)" synth 0.18 triangle 392 fade q 0.01 0.18 0.12
synth "$(T w2)" synth 0.3 triangle 311 fade q 0.01 0.3 0.25
sox -q "$(T w1)" "$(T w2)" "$(T wrong)" lowpass 2000 pad 0 0.1 gain -6 reverb 20
store "$(T wrong)" effects/wrong_pair
synth "$(T r)" synth 0.5 pluck C5 pluck E5 pluck G5 pluck C6 delay 0 0.07 0.14 0.21 remix - fade 0 0.5 0.3 pad 0 0.2 gain -6 reverb 30
store "$(T r)" effects/right_pair

# ---- popping play ----
i=0
for f in 160 190 140 220; do
  i=$((i+1))
  synth "$(T bp1)" synth 0.08 pinknoise fade q 0.001 0.08 0.07 highpass 400
  synth "$(T bp2)" synth 0.15 sine "$f:60" fade q 0.001 0.15 0.12
  sox -q -m -v 1 "$(T bp1)" -v 0.8 "$(T bp2)" "$(T bp)"
  store "$(T bp)" popping/balloon_pop_$i
done
i=0
for c in 1800 1400 2200 1100; do
  i=$((i+1))
  synth "$(T sp)" synth 0.7 pinknoise band -n "$c" 1400 tremolo 18 60 fade q 0.01 0.7 0.55 pad 0 0.25 gain -6 reverb 35 50 60
  store "$(T sp)" popping/fruit_splash_$i
done
synth "$(T wn)" synth 1.6 brownnoise highpass 150 lowpass 2500 bend 0.1,900,1.3 fade q 0.05 1.6 0.6
synth "$(T ig)" synth 0.3 pinknoise vol 0.7 highpass 800 fade q 0.001 0.3 0.25
sox -q -m "$(T ig)" "$(T wn)" "$(T launch)"; store "$(T launch)" popping/rocket_launch

# ---- completion jingles (under the spoken praise) ----
synth "$(T j1)" synth 1.6 pluck %3 pluck %7 pluck %10 pluck %15 pluck %19 delay 0 0.13 0.26 0.39 0.52 remix - lowpass 6000 fade 0 1.6 0.6 pad 0 0.3 gain -6 reverb 30
store "$(T j1)" completion/jingle_1
synth "$(T j2)" synth 1.4 pluck G4 pluck C5 pluck E5 pluck G5 pluck C6 delay 0 0.1 0.2 0.3 0.4 remix - lowpass 6000 fade 0 1.4 0.6 pad 0 0.3 gain -6 reverb 30
store "$(T j2)" completion/jingle_2
synth "$(T j3a)" synth 1.2 sine C6 sine E6 sine G6 remix - tremolo 12 40 fade q 0.02 1.2 0.9
synth "$(T j3b)" synth 0.5 pluck C5 pluck G5 delay 0 0.12 remix -
sox -q -m "$(T j3a)" "$(T j3b)" "$(T j3c)"; sox -q "$(T j3c)" "$(T j3)" pad 0 0.3 gain -6 reverb 40
store "$(T j3)" completion/jingle_3

# ---- picture sounds ----
ps() { store "$(T "$1")" "phonics_sounds/$1_sound"; }
synth "$(T ball)" synth 0.12 sine 180:80 fade q 0.001 0.12 0.1 pad 0 0.25 repeat 2 ; ps ball
synth "$(T bee)" synth 1.5 sawtooth 230 tremolo 30 40 lowpass 1500 fade q 0.2 1.5 0.4; ps bee
synth "$(T bear)" synth 1.4 brownnoise lowpass 400 tremolo 28 80 overdrive 10 fade q 0.2 1.4 0.4; ps bear
synth "$(T bus)" synth 0.7 square 300 square 378 remix - vol 0.6 lowpass 1800 fade q 0.02 0.7 0.08; ps bus
synth "$(T car1)" synth 0.18 square 440 square 554 remix - vol 0.6 lowpass 2500 fade q 0.01 0.18 0.03 pad 0 0.12
sox -q "$(T car1)" "$(T car1)" "$(T car)"; ps car
synth "$(T van1)" synth 0.22 square 370 square 466 remix - vol 0.6 lowpass 2200 fade q 0.01 0.22 0.03 pad 0 0.1
sox -q "$(T van1)" "$(T van1)" "$(T van)"; ps van
synth "$(T dolphin)" synth 0.25 sine 2000:5000 sine 5000:2500 remix - fade q 0.02 0.25 0.05 pad 0 0.1 repeat 2; ps dolphin
synth "$(T kick)" synth 0.25 sine 120:45 fade q 0.001 0.25 0.2
synth "$(T snare)" synth 0.15 whitenoise vol 0.6 band 2000 1500 fade q 0.001 0.15 0.13
sox -q "$(T kick)" "$(T snare)" "$(T kick)" "$(T kick)" "$(T snare)" "$(T drum)" gain -6 reverb 15; ps drum
synth "$(T elephant)" synth 1.1 sawtooth 350:700 vol 0.5 lowpass 2500 overdrive 8 fade q 0.08 1.1 0.4; ps elephant
synth "$(T b)" synth 0.06 sine 400:1500 fade q 0.005 0.06 0.04 pad 0 0.09
sox -q "$(T b)" "$(T b)" "$(T b)" "$(T b)" "$(T fish)" gain -6 reverb 40; ps fish
synth "$(T b2x)" synth 0.05 sine 600:1900 fade q 0.005 0.05 0.03 pad 0 0.07
sox -q "$(T b2x)" "$(T b)" "$(T b2x)" "$(T xrayfish)" gain -6 reverb 40; ps xrayfish
synth "$(T hi)" synth 0.4 sine 960 fade q 0.02 0.4 0.02
synth "$(T lo)" synth 0.4 sine 770 fade q 0.02 0.4 0.02
sox -q "$(T hi)" "$(T lo)" "$(T hi)" "$(T lo)" "$(T hi)" "$(T lo)" "$(T firetruck)" overdrive 5 lowpass 3000
ps firetruck
synth "$(T gt)" synth 1.6 pluck E3 pluck B3 pluck E4 pluck G#4 pluck B4 delay 0 0.03 0.06 0.09 0.12 remix - fade 0 1.6 0.8 gain -6 reverb 20; store "$(T gt)" phonics_sounds/guitar_sound
synth "$(T helicopter)" synth 2 brownnoise lowpass 800 tremolo 14 95 fade q 0.3 2 0.5; ps helicopter
synth "$(T c1)" synth 0.05 sine 4200 tremolo 60 100 fade q 0.002 0.05 0.02 pad 0 0.05
sox -q "$(T c1)" "$(T c1)" "$(T c1)" "$(T c1)" "$(T insects)" pad 0 0.2 repeat 1; ps insects
synth "$(T kangaroo)" synth 0.6 sine 150:900 fade q 0.01 0.6 0.3; ps kangaroo
synth "$(T m1)" synth 0.12 sine 3000:4200 fade q 0.01 0.12 0.05 pad 0 0.08
sox -q "$(T m1)" "$(T m1)" "$(T mouse)"; ps mouse
synth "$(T rocket)" synth 2 brownnoise highpass 120 lowpass 3000 bend 0.1,1000,1.6 fade q 0.1 2 0.8; ps rocket
synth "$(T ro1)" synth 0.15 square 300 fade q 0.005 0.15 0.02 pad 0 0.04
synth "$(T ro2)" synth 0.15 square 450 fade q 0.005 0.15 0.02 pad 0 0.04
synth "$(T ro3)" synth 0.3 square 600:200 fade q 0.005 0.3 0.1
sox -q "$(T ro1)" "$(T ro2)" "$(T ro1)" "$(T ro3)" "$(T robot)" lowpass 2500; ps robot
synth "$(T snake)" synth 1.4 whitenoise vol 0.8 vol 0.5 highpass 4000 lowpass 9000 fade q 0.3 1.4 0.5; ps snake
synth "$(T wh)" synth 0.9 sine 900 sine 1100 remix - fade q 0.05 0.9 0.2
synth "$(T ch)" synth 0.25 pinknoise highpass 1500 fade q 0.01 0.25 0.2 pad 0 0.1
sox -q "$(T wh)" "$(T ch)" "$(T ch)" "$(T ch)" "$(T ch)" "$(T train)" gain -6 reverb 20; ps train
synth "$(T tractor)" synth 1.8 square 45 vol 0.5 lowpass 300 tremolo 9 70 overdrive 5 fade q 0.2 1.8 0.5; ps tractor
synth "$(T violin)" synth 1.5 sawtooth A4 vol 0.5 chorus 0.6 0.9 50 0.4 0.25 2 -t lowpass 3500 highpass 300 fade q 0.3 1.5 0.5 gain -6 reverb 30; ps violin
synth "$(T whale)" synth 2.4 sine 300:600 vol 0.5 fade q 0.4 2.4 1 gain -6 reverb 70 50 100; ps whale
synth "$(T tk)" synth 0.012 whitenoise highpass 3000 fade q 0.001 0.012 0.01 pad 0 0.5
synth "$(T tk2)" synth 0.012 whitenoise highpass 2000 lowpass 5000 fade q 0.001 0.012 0.01 pad 0 0.5
sox -q "$(T tk)" "$(T tk2)" "$(T tk)" "$(T watch)"; ps watch
synth "$(T xy)" synth 0.9 pluck C5 pluck D5 pluck E5 pluck G5 pluck A5 pluck C6 delay 0 0.12 0.24 0.36 0.48 0.6 remix - fade 0 0.9 0.3 pad 0 0.2 gain -6 reverb 25
store "$(T xy)" phonics_sounds/xylophone_sound
synth "$(T uk)" synth 1.2 pluck G4 pluck C5 pluck E5 pluck A5 delay 0 0.04 0.08 0.12 remix - fade 0 1.2 0.6 gain -6 reverb 20
store "$(T uk)" phonics_sounds/ukulele_sound
synth "$(T zip1)" synth 0.5 whitenoise vol 0.6 bandpass 3000 1500 tremolo 60 90 fade q 0.02 0.5 0.1
synth "$(T zipper)" synth 0.5 whitenoise vol 0.6 bandpass 3000 1500 tremolo 60 90 fade q 0.02 0.5 0.1 pad 0 0.15
sox -q "$(T zipper)" "$(T zip1)" "$(T zipper2)"; mv "$(T zipper2)" "$(T zipper)"; ps zipper

# Ambulance: a wailing siren, rising and falling (the fire truck's is two-tone).
synth "$(T wail1)" synth 0.6 sine 650:1300 vol 0.7
synth "$(T wail2)" synth 0.6 sine 1300:650 vol 0.7
sox -q "$(T wail1)" "$(T wail2)" "$(T wail1)" "$(T wail2)" "$(T ambulance)" overdrive 4 lowpass 3200 fade q 0.05 2.4 0.3; ps ambulance
# Zebra: galloping hooves (the horse neighs).
synth "$(T hoof)" synth 0.05 brownnoise lowpass 900 fade q 0.001 0.05 0.045 pad 0 0.07
synth "$(T hoof2)" synth 0.05 brownnoise lowpass 700 fade q 0.001 0.05 0.045 pad 0 0.2
sox -q "$(T hoof)" "$(T hoof)" "$(T hoof2)" "$(T gallop1)"
sox -q "$(T gallop1)" "$(T zebra)" repeat 3 gain -3 reverb 15; ps zebra

# ---- background music: a seamless 24 s loop ----
# Six pad chords (C Am F G C G) and a pentatonic pluck line at 120 BPM; the reverb
# tail is folded back onto the start so the end flows into the beginning.
chords=("C3 E3 G3 C4" "A2 E3 A3 C4" "F2 C3 F3 A3" "G2 D3 G3 B3" "C3 E3 G3 C4" "G2 D3 G3 B3")
parts=()
for k in "${!chords[@]}"; do
  set -- ${chords[$k]}
  synth "$(T pad$k)" synth 5.8 sine "$1" sine "$2" sine "$3" triangle "$4" remix - \
    tremolo 0.25 20 lowpass 1200 fade h 0.6 5.8 1.2 vol 0.5 pad "$((k * 4))" 0
  parts+=("$(T pad$k)")
done
sox -q -m "${parts[@]}" "$(T pads)" trim 0 25.8
notes=(E4 G4 A4 C5 A4 G4 E4 D4  C4 E4 G4 A4 G4 E4 D4 C4  F4 A4 C5 D5 C5 A4 G4 F4  G4 B4 D5 E5 D5 B4 A4 G4  E4 G4 A4 C5 E5 D5 C5 A4  G4 D5 B4 G4 A4 G4 E4 D4)
mel=()
for k in "${!notes[@]}"; do
  if [ $((k % 4)) -eq 3 ]; then continue; fi # a breath in each bar
  synth "$(T n$k)" synth 0.5 pluck "${notes[$k]}" fade 0 0.5 0.35 vol 0.35 pad "$(awk -v k="$k" 'BEGIN{print k*0.5}')" 0
  mel+=("$(T n$k)")
done
sox -q -m "${mel[@]}" "$(T mel)" gain -6 reverb 40 50 70
sox -q -m "$(T pads)" "$(T mel)" "$(T mix)" lowpass 5000 trim 0 26
sox -q "$(T mix)" "$(T body)" trim 0 24
sox -q "$(T mix)" "$(T tail)" trim 24
sox -q "$(T tail)" "$(T tail24)" pad 0 "$(awk -v t="$(soxi -D "$(T tail)")" 'BEGIN{print 24-t}')"
sox -q -m "$(T body)" "$(T tail24)" "$(T loop)" trim 0 24 norm -3
mkdir -p "$ASSETS/music"
sox -q "$(T loop)" -c 1 -r $R -C 3 "$ASSETS/music/background.ogg"
echo "sounds: done"
