// Makes the 26 letter sounds in both voices (assets/sounds/voices/sounds_<voice>/sound_<l>),
// from the voices of the letter names: Festival's HTS slt (female) and flite's rms (male).
//
// A voice says a word with the sound in it, the recogniser's forced alignment finds the
// sound's phones in that word, and a clip is cut from there:
//   held   the steady middle of the phones (their outer parts are the glides into and out
//          of the neighbours) stretched with sox's tempo to HELD_SECONDS, soft ends;
//   stop   from just before the burst up to where a little voicing follows it, as
//          speech-frames.mjs measures voicing, and a short fade;
//   glide  the phones and a short piece of what follows.
// Each clip is then set to the loudness of the same voice's letter name, so this runs
// after voices.sh. Every letter has several renderings (its words, two speaking rates,
// two cuts; letter-sound-list.mjs); the first that meets every goal and that the
// recogniser hears as its sound is kept (heard so with dither too, if one is), else the
// first that meets the measurable goals, else the first.
// Usage: node letter-sounds.mjs ASSETS_DIR WORK_DIR
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { HELD_SECONDS, SOUNDS, VOICES, clipRel, makeSoundRecogniser, missedGoals, nameRel } from './letter-sound-list.mjs';
import { clipLoudness } from './loudness.mjs';
import { STEADY, alignPhones, pool, requireTools } from './recognise.mjs';
import { HOP_S, analyse, burstFrame, measure, readSamples } from './speech-frames.mjs';

const run = promisify(execFile);
const [assets, workRoot] = process.argv.slice(2);
if (!assets || !workRoot) {
  console.error('usage: node letter-sounds.mjs ASSETS_DIR WORK_DIR');
  process.exit(2);
}
const sounds = path.join(assets, 'sounds');
const work = path.join(workRoot, 'letter-sounds');
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
await requireTools('letter-sounds');

// The engines of each voice, in order: the voice's own first, then the ones its letter
// names also fall back on (voices.sh): flite's slt is the same speaker as Festival's HTS
// slt; flite's awb and kal16 stand in for rms.
const ENGINES = { female: ['hts', 'slt'], male: ['rms', 'awb', 'kal16'] };
// Speaking rates, in order: Festival's rate, or flite's duration stretch. Held sounds are
// said slowly, so that there is more of the steady part to stretch.
const RATES = {
  hts: { held: [0.5, 0.3, 0.85], stop: [0.85, 0.6, 1.0], glide: [0.85, 0.6] },
  flite: { held: [2.0, 3.0, 1.25], stop: [1.25, 1.6, 1.0], glide: [1.25, 1.6] },
};
// Cuts, in order: the share of a held sound dropped at each end; the voicing a stop keeps
// after its burst (inside the goal, which the finished clip is measured against); the
// piece of what follows a glide.
const CUTS = { held: [0.25, 0.15, 0.35], stop: [0.08, 0.05, 0.07], glide: [0.08, 0.05, 0.1] };
const FADE_S = 0.04;
const STOP_LEAD_S = 0.01;  // the release is found to a frame of 10 ms: start one frame earlier
const LOUDNESS_CLOSE_DB = 0.5;
const PICK_MARGIN = { heldS: 0.02, voicingS: 0.01, dB: 1 };  // a rendering is kept only this far inside the goals
const HEADROOM_DB = 1.5;

const enginePhone = (ph) => (ph === 'ax' ? 'AH' : ph.toUpperCase());
const enginePhones = (text) => text.trim().split(/\s+/).filter((p) => p && p !== 'pau').map(enginePhone);

// ---- the renderings: every word at every rate, each cut in every way ----
const spoken = [];   // one a word said: { voice, engine, sound, word, rate, wav }
for (const voice of VOICES) {
  for (const sound of SOUNDS) {
    for (const engine of ENGINES[voice]) {
      for (const word of sound.words) {
        for (const rate of RATES[engine === 'hts' ? 'hts' : 'flite'][sound.kind]) {
          spoken.push({ voice, engine, sound, word, rate, wav: path.join(work, `${voice}_${sound.letter}_${spoken.length}.wav`) });
        }
      }
    }
  }
}

async function speakAllHts(list) {
  const scm = path.join(work, 'female.scm');
  fs.writeFileSync(scm, [
    '(voice_cmu_us_slt_arctic_hts)',
    '(define base_params hts_engine_params)',
    '(define (say txt r file) (set! hts_engine_params (cons (list "-r" r) base_params))',
    '  (let ((u (utt.synth (eval (list (quote Utterance) (quote Text) txt)))))',
    '    (utt.save.wave u file (quote riff))',
    '    (format t "%s\\t" file)',
    '    (mapcar (lambda (s) (format t "%s " (item.name s))) (utt.relation.items u (quote Segment)))',
    '    (format t "\\n")))',
    ...list.map((w) => `(say "${w.word}" ${w.rate} "${w.wav}")`),
  ].join('\n') + '\n');
  const { stdout } = await run('festival', ['-b', scm], { maxBuffer: 1 << 24 });
  const phones = new Map(stdout.trim().split('\n').map((line) => line.split('\t')).map(([f, ph]) => [f, enginePhones(ph)]));
  for (const w of list) w.phones = phones.get(w.wav);
}

async function speakFlite(w) {
  const { stdout } = await run('flite', ['-voice', w.engine, '--setf', `duration_stretch=${w.rate}`, '-t', w.word, '-ps', '-o', w.wav]);
  w.phones = enginePhones(stdout.trim().split('\n').pop());
}

function findPhones(aligned, want) {
  for (let i = 0; i + want.length <= aligned.length; i++) {
    if (want.every((ph, k) => aligned[i + k].phone === ph)) {
      return { start: aligned[i].start, end: aligned[i + want.length - 1].end, next: aligned[i + want.length] };
    }
  }
  return null;
}

// ---- cutting ----
// Voiceless held sounds lose the low buzz the vocoders leave in them: [f] and [s] have none.
const VOICELESS_HELD = new Set(['f', 's']);

async function cutHeld(src, seg, edgeShare, out, sound) {
  const edge = (seg.end - seg.start) * edgeShare;
  const from = seg.start + edge, len = seg.end - seg.start - 2 * edge;
  if (len < 0.03) return false;
  const factor = len / HELD_SECONDS;
  if (factor < 0.1) return false;  // sox's tempo goes no slower; too little to hold
  await run('sox', ['-R', src, out, 'trim', from.toFixed(3), len.toFixed(3), 'tempo', '-s', factor.toFixed(4),
    ...(VOICELESS_HELD.has(sound.letter) ? ['highpass', '500', 'highpass', '500'] : []),
    'fade', 'h', String(FADE_S), '0', String(FADE_S)]);
  return true;
}

// The release: the biggest rise of the energy over 1.5 kHz (where a burst is and a voice
// bar is not) from a frame to the next, around the aligned stop.
function releaseTime(samples, seg) {
  const from = Math.max(0, seg.start - 0.03);
  const frames = analyse(samples.subarray(Math.round(from * 16000), Math.round((seg.end + 0.03) * 16000)));
  let best = 0, at = 0;
  for (let i = 1; i < frames.length; i++) {
    const rise = frames[i].highDb - frames[i - 1].highDb;
    if (rise > best) { best = rise; at = i; }
  }
  return from + at * HOP_S;
}

async function cutStop(src, seg, voicing, out) {
  // From just before the release: a voiced stop's closure (its voice bar) is left out, as
  // it would be heard as a hum before the stop.
  const samples = await readSamples(src);
  const from = Math.max(0, releaseTime(samples, seg) - STOP_LEAD_S);
  const frames = analyse(samples.subarray(Math.round(from * 16000)));
  // On from the burst until the voicing kept reaches the target.
  let kept = 0, end = frames.length - 1;
  for (let i = burstFrame(frames); i < frames.length; i++) {
    if (frames[i].voiced) kept += HOP_S;
    if (kept >= voicing) { end = i; break; }
  }
  await run('sox', ['-R', src, out, 'trim', from.toFixed(3), ((end + 1) * HOP_S + 0.01).toFixed(3), 'fade', 'h', '0.003', '0', '0.02']);
  return true;
}

async function cutGlide(src, seg, tail, out) {
  const end = seg.next ? Math.min(seg.next.end, seg.end + tail) : seg.end;
  await run('sox', ['-R', src, out, 'trim', seg.start.toFixed(3), (end - seg.start).toFixed(3),
    'fade', 'h', '0.005', '0', '0.03']);
  return true;
}
const CUTTERS = { held: cutHeld, stop: cutStop, glide: cutGlide };

// Mono 22.05 kHz, silence trimmed, short pads (as finish_voice in common.sh), then set to
// the target loudness, through sox's limiter where the peaks would clip.
async function finish(cut, target, out) {
  const shaped = cut.replace(/\.wav$/, '.shaped.wav');
  await run('sox', ['-R', cut, '-c', '1', '-b', '16', shaped, 'rate', '22050', 'norm', '-2',
    'silence', '1', '0.005', '-50d', 'reverse', 'silence', '1', '0.005', '-50d', 'reverse', 'pad', '0.03', '0.08']);
  let gain = target - await clipLoudness(shaped);
  for (let step = 0; step < 5; step++) {
    await run('sox', ['-R', shaped, '-C', '3', out, 'gain', '-l', (gain + HEADROOM_DB).toFixed(2), 'gain', (-HEADROOM_DB).toFixed(2)]);
    const now = await clipLoudness(out);
    if (Math.abs(target - now) <= LOUDNESS_CLOSE_DB) break;
    gain += target - now;
  }
}

// ---- one letter in one voice: its renderings in order until one is good ----
const recognise = await makeSoundRecogniser(path.join(work, 'recogniser'));
const nameLoudness = async (voice, letter) => clipLoudness(path.join(sounds, `${nameRel(voice, letter)}.ogg`));

async function render(w, cut, index, target) {
  if (!w.aligned) return null;
  const seg = findPhones(w.aligned, w.sound.phones);
  if (!seg) return null;
  const cutWav = path.join(work, `${path.basename(w.wav, '.wav')}_${index}.cut.wav`);
  if (!await CUTTERS[w.sound.kind](w.wav, seg, cut, cutWav, w.sound)) return null;
  const ogg = cutWav.replace(/\.cut\.wav$/, '.ogg');
  await finish(cutWav, target, ogg);
  const dB = (await clipLoudness(ogg)) - target;
  const missed = missedGoals(w.sound, await measure(ogg), dB, PICK_MARGIN);
  return { ogg, engine: w.engine, word: w.word, rate: w.rate, cut, missed };
}

async function pick(voice, sound) {
  const target = await nameLoudness(voice, sound.letter);
  const mine = spoken.filter((w) => w.voice === voice && w.sound === sound);
  let firstMeeting = null, firstMade = null, heardUnsteady = null;
  for (const w of mine) {
    for (const [index, cut] of CUTS[sound.kind].entries()) {
      const r = await render(w, cut, index, target);
      if (!r) continue;
      firstMade ??= r;
      if (r.missed.length) continue;
      firstMeeting ??= r;
      if (await recognise(r.ogg) !== sound.cls) continue;
      if (await recognise(r.ogg, STEADY) === sound.cls) return { ...r, heard: 'steady' };
      heardUnsteady ??= r;
    }
  }
  if (heardUnsteady) return { ...heardUnsteady, heard: 'plain' };
  const fallback = firstMeeting ?? firstMade;
  if (!fallback) throw new Error(`letter-sounds: no rendering of ${voice} ${sound.letter} could be cut`);
  return { ...fallback, heard: 'no' };
}

// ---- all of it ----
await speakAllHts(spoken.filter((w) => w.engine === 'hts'));
await pool(spoken.filter((w) => w.engine !== 'hts'), speakFlite);
await pool(spoken, async (w) => { w.aligned = await alignPhones(path.join(work, 'align'), w.wav, w.phones); });
const jobs = VOICES.flatMap((voice) => SOUNDS.map((sound) => ({ voice, sound })));
const picks = await pool(jobs, ({ voice, sound }) => pick(voice, sound));
const notes = [];
for (const [i, { voice, sound }] of jobs.entries()) {
  const p = picks[i];
  const out = path.join(sounds, `${clipRel(voice, sound.letter)}.ogg`);
  fs.mkdirSync(path.dirname(out), { recursive: true });
  fs.copyFileSync(p.ogg, out);
  if (p.heard !== 'steady' || p.missed.length) notes.push(`${voice} ${sound.letter} (${p.missed.length ? p.missed.join(', ') : `heard: ${p.heard}`})`);
}
const table = ['# voice\tletter\tengine\tword\trate\tcut\theard\tmissed'];
jobs.forEach(({ voice, sound }, i) => {
  const p = picks[i];
  table.push([voice, sound.letter, p.engine, p.word, p.rate, p.cut, p.heard, p.missed.join(', ') || '-'].join('\t'));
});
fs.writeFileSync(path.join(work, 'picks.tsv'), table.join('\n') + '\n');
console.log(`letter-sounds: ${picks.length} clips` + (notes.length ? `; not all good: ${notes.join(', ')}` : ', each heard as its sound'));
