// The common sound of each letter (the one its first three pictures begin with: short
// vowels, hard c and g, x as the "ks" at the end of "box"), the words a voice may say it
// in, how a clip is cut from such a word, and the goals every clip must meet. Shared by
// letter-sounds.mjs (which makes the clips) and check-letter-sounds.mjs (which checks them).
//
//   phones  the sound in CMU phones, as the recogniser's dictionary writes them
//   words   words with the sound in them, in order of preference; the sound is the first
//           match of `phones` in the word as the voice says it
//   kind    held: the steady middle is stretched to HELD_SECONDS (f l m n r s v z, vowels)
//           stop: the burst with little voicing after it (b c d g k p t, and j's onset)
//           glide: the phones as said, with a short piece of what follows (h q w x y)
//   cls     the recogniser's answer; c and k are one phone, so one class
import { makePhoneRecogniser } from './recognise.mjs';

export const HELD_SECONDS = 0.75;     // made this long
export const MIN_HELD_S = 0.6;        // goal: a held sound lasts at least this
export const MAX_STOP_VOICING_S = 0.1;  // goal: a stop has at most this much voicing after its burst
export const LOUDNESS_TOLERANCE_DB = 3;  // goal: this close to the same voice's letter name
export const MIN_CLASSES_HEARD = 22;  // goal: of the 25 classes, in each voice

const rows = [
  // letter phones  kind     words
  ['a', 'AE', 'held', 'cat ant hand bag apple'],
  ['b', 'B', 'stop', 'ball bee banana bat'],
  ['c', 'K', 'stop', 'cat cow car cup'],
  ['d', 'D', 'stop', 'dog duck dolphin door dad desk'],
  ['e', 'EH', 'held', 'bed leg ten web pen egg elephant'],
  ['f', 'F', 'held', 'leaf puff fish frog fox'],
  ['g', 'G', 'stop', 'goat guitar gum gift'],
  ['h', 'HH', 'glide', 'hat house horse hen'],
  ['i', 'IH', 'held', 'kid fish big pig lid tip sit hill igloo insects'],
  ['j', 'JH', 'stop', 'jam jeans juice jet jellyfish'],
  ['k', 'K', 'stop', 'kite key kangaroo kid'],
  ['l', 'L', 'held', 'bell ball lion lemon leaf'],
  ['m', 'M', 'held', 'drum ham moon monkey'],
  ['n', 'N', 'held', 'sun pan nest nose'],
  ['o', 'AA', 'held', 'hot box pod top octopus'],
  ['p', 'P', 'stop', 'pig penguin pizza pan pen pot pup'],
  ['q', 'K W', 'glide', 'queen quiet question quilt'],
  ['r', 'R', 'held', 'rabbit red run rainbow rocket'],
  ['s', 'S', 'held', 'bus yes sun snake'],
  ['t', 'T', 'stop', 'tiger turtle top ten'],
  ['u', 'AH', 'held', 'up cup bus sun umbrella'],
  ['v', 'V', 'held', 'five love glove cave van vest'],
  ['w', 'W', 'glide', 'wolf whale web watermelon'],
  ['x', 'K S', 'glide', 'box fox six ax'],
  ['y', 'Y', 'glide', 'yoyo yarn yawn yes yak'],
  ['z', 'Z', 'held', 'buzz fizz nose jazz quiz zoo zip zebra zipper'],
];

export const SOUNDS = rows.map(([letter, phones, kind, words]) => ({
  letter, phones: phones.split(' '), kind, words: words.split(' '), cls: letter === 'c' ? 'k' : letter,
}));
export const CLASSES = [...new Map(SOUNDS.map((s) => [s.cls, s.phones.join(' ')]))];  // [class, phones], 25
export const VOICES = ['female', 'male'];
export const clipName = (letter) => `sound_${letter}`;
export const clipRel = (voice, letter) => `voices/sounds_${voice}/${clipName(letter)}`;
export const nameRel = (voice, letter) => `voices/letters_${voice}/${letter.toUpperCase()}`;

// The closed-set recogniser: which of the 25 classes is this clip? Returns the class ('' when
// it hears none). What it is told each class sounds like is what the clips hold: a stop or
// a glide keeps the start of the vowel after it (a neutral AH here, the same for every
// class), and a held r is the r-coloured vowel ER as much as the consonant R.
export function classPronunciations() {
  const kindOf = new Map(SOUNDS.map((s) => [s.cls, s.kind]));
  return CLASSES.flatMap(([cls, phones]) => {
    const followed = kindOf.get(cls) === 'stop' || (kindOf.get(cls) === 'glide' && cls !== 'x');
    const prons = [followed ? `${phones} AH` : phones, ...(cls === 'r' ? ['ER'] : [])];
    return prons.map((p, i) => [`sound_${cls}${i ? `(${i + 1})` : ''}`, p]);
  });
}

export async function makeSoundRecogniser(dir) {
  const recognise = await makePhoneRecogniser(dir, 'letter-sounds', classPronunciations());
  return async (file, seeds) => (await recognise(file, seeds)).replace(/^sound_/, '');
}

// The measurable goals of one clip (measures from speech-frames.mjs, dB against its name):
// what it misses, [] when none.
// With a margin, the goals drawn in by it (the maker keeps clear of the edges, so that a
// small change in the tools does not tip a clip over).
export function missedGoals(sound, m, dB, margin = { heldS: 0, voicingS: 0, dB: 0 }) {
  const missed = [];
  if (sound.kind === 'held' && m.seconds < MIN_HELD_S + margin.heldS) missed.push(`held ${m.seconds.toFixed(2)} s`);
  if (sound.kind === 'stop' && m.voicedAfterBurst > MAX_STOP_VOICING_S - margin.voicingS + 1e-9) {
    missed.push(`voicing ${Math.round(m.voicedAfterBurst * 1000)} ms`);
  }
  if (!(Math.abs(dB) <= LOUDNESS_TOLERANCE_DB - margin.dB)) missed.push(`loudness ${dB.toFixed(1)} dB`);
  return missed;
}
