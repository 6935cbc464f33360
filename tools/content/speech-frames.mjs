// Frame-by-frame measures of a short speech clip, for judging a letter sound by numbers
// since nobody here can listen: how long it sounds, where its burst is, and how much of it
// is voiced (periodic, as the vocal folds make it) after that burst.
//
// Frames: 30 ms windows every 10 ms of the clip at 16 kHz. A frame sounds when it is within
// 40 dB of the clip's loudest frame; it is voiced when it sounds and its normalised
// autocorrelation has a peak of at least 0.5 at a lag of one pitch period (70 to 400 Hz).
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);
export const RATE = 16000;
export const HOP_S = 0.01;
const WINDOW = 480;
const HOP = RATE * HOP_S;
const SOUNDING_DB = 40;
const VOICED_PEAK = 0.5;
const MIN_LAG = Math.floor(RATE / 400);
const MAX_LAG = Math.ceil(RATE / 70);
// A burst is an onset: the first sounding frame at least this far above the frame before.
const BURST_RISE_DB = 9;

export async function readSamples(file, rate = RATE) {
  const { stdout } = await run('sox', ['-R', file, '-t', 'f32', '-r', String(rate), '-c', '1', '-'],
    { encoding: 'buffer', maxBuffer: 1 << 28 });
  return new Float32Array(stdout.buffer.slice(stdout.byteOffset, stdout.byteOffset + stdout.length));
}

function periodicity(s, start) {
  let e0 = 0;
  for (let n = start; n < start + WINDOW; n++) e0 += s[n] * s[n];
  if (e0 === 0) return 0;
  let best = 0;
  for (let lag = MIN_LAG; lag <= MAX_LAG; lag++) {
    let c = 0, e1 = 0, e2 = 0;
    for (let n = start; n + lag < start + WINDOW; n++) {
      c += s[n] * s[n + lag];
      e1 += s[n] * s[n];
      e2 += s[n + lag] * s[n + lag];
    }
    const r = c / Math.sqrt(e1 * e2 + 1e-20);
    if (r > best) best = r;
  }
  return best;
}

// One entry a frame: its time (start of the window), level in dBFS, and whether it sounds
// and is voiced.
export function analyse(samples) {
  const frames = [];
  for (let start = 0; start + WINDOW <= samples.length; start += HOP) {
    let e = 0;
    for (let n = start; n < start + WINDOW; n++) e += samples[n] * samples[n];
    frames.push({ t: start / RATE, db: 10 * Math.log10(e / WINDOW + 1e-12), start });
  }
  const top = Math.max(...frames.map((f) => f.db), -120);
  for (const f of frames) {
    f.sounds = f.db >= top - SOUNDING_DB && f.db > -60;
    f.voiced = f.sounds && periodicity(samples, f.start) >= VOICED_PEAK;
  }
  return frames;
}

// Seconds from the first sounding frame to the end of the last.
export function soundingSeconds(frames) {
  const first = frames.findIndex((f) => f.sounds);
  if (first < 0) return 0;
  let last = frames.length - 1;
  while (!frames[last].sounds) last--;
  return (last - first) * HOP_S + WINDOW / RATE;
}

// The burst: the first sounding frame that rises sharply over the one before it (the
// release of a stop); failing that, the first sounding frame.
export function burstFrame(frames) {
  for (let i = 0; i < frames.length; i++) {
    if (!frames[i].sounds) continue;
    const before = i > 0 ? frames[i - 1].db : -120;
    if (frames[i].db - before >= BURST_RISE_DB) return i;
  }
  return Math.max(0, frames.findIndex((f) => f.sounds));
}

// Seconds of voicing from the burst on: every voiced frame counts its hop.
export function voicingAfterBurst(frames) {
  const b = burstFrame(frames);
  return frames.slice(b).filter((f) => f.voiced).length * HOP_S;
}

export async function measure(file) {
  const frames = analyse(await readSamples(file));
  return { seconds: soundingSeconds(frames), voicedAfterBurst: voicingAfterBurst(frames), burst: burstFrame(frames) * HOP_S };
}
