// Frame-by-frame measures of a short speech clip, for judging a letter sound by numbers
// since nobody here can listen: how long it sounds, where its burst is, and how much of it
// is voiced (periodic, as the vocal folds make it) after that burst.
//
// Frames every 10 ms of the clip at 16 kHz. A frame stands for its own 10 ms: its level is
// the energy of those 10 ms, and it sounds when that is within 40 dB of the clip's loudest
// frame. It is voiced when it sounds and the 30 ms around it have a normalised
// autocorrelation peak of at least 0.5 at one pitch period (70 to 400 Hz). The burst of a
// stop is found in the energy over 1.5 kHz, where a release is and a voice bar is not.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);
export const RATE = 16000;
export const HOP_S = 0.01;
const HOP = RATE * HOP_S;
const WINDOW = 3 * HOP;  // for periodicity: the frame and 10 ms either side
const SOUNDING_DB = 40;
const VOICED_PEAK = 0.5;
const MIN_LAG = Math.floor(RATE / 400);
const MAX_LAG = Math.ceil(RATE / 70);
// A burst: the first frame whose energy over 1.5 kHz rises this much over the frame
// before, to within BURST_NEAR_TOP_DB of the clip's highest such energy.
const BURST_RISE_DB = 9;
const BURST_NEAR_TOP_DB = 20;
const BURST_HIGHPASS_HZ = 1500;

export async function readSamples(file, rate = RATE) {
  const { stdout } = await run('sox', ['-R', file, '-t', 'f32', '-r', String(rate), '-c', '1', '-'],
    { encoding: 'buffer', maxBuffer: 1 << 28 });
  return new Float32Array(stdout.buffer.slice(stdout.byteOffset, stdout.byteOffset + stdout.length));
}

function periodicity(s, start) {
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

// A second-order high-pass (RBJ's cookbook biquad, Q = 0.707).
function highpass(s, hz) {
  const w = 2 * Math.PI * hz / RATE, alpha = Math.sin(w) / (2 * Math.SQRT1_2), cos = Math.cos(w);
  const a0 = 1 + alpha;
  const b0 = (1 + cos) / 2 / a0, b1 = -(1 + cos) / a0, b2 = b0, a1 = -2 * cos / a0, a2 = (1 - alpha) / a0;
  const y = new Float32Array(s.length);
  let x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (let n = 0; n < s.length; n++) {
    const v = b0 * s[n] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1; x1 = s[n]; y2 = y1; y1 = v; y[n] = v;
  }
  return y;
}

const levelDb = (s, from) => {
  let e = 0;
  for (let n = from; n < from + HOP; n++) e += s[n] * s[n];
  return 10 * Math.log10(e / HOP + 1e-12);
};

// One entry a frame: its time (the start of its 10 ms), level and level over 1.5 kHz in
// dBFS, and whether it sounds and is voiced.
export function analyse(samples) {
  const high = highpass(samples, BURST_HIGHPASS_HZ);
  const frames = [];
  for (let from = 0; from + HOP <= samples.length; from += HOP) {
    frames.push({ t: from / RATE, db: levelDb(samples, from), highDb: levelDb(high, from), from });
  }
  const top = Math.max(...frames.map((f) => f.db), -120);
  for (const f of frames) {
    f.sounds = f.db >= top - SOUNDING_DB && f.db > -60;
    const w = Math.min(Math.max(0, f.from - HOP), samples.length - WINDOW);
    f.voiced = f.sounds && w >= 0 && periodicity(samples, w) >= VOICED_PEAK;
  }
  return frames;
}

// Seconds from the start of the first sounding frame to the end of the last.
export function soundingSeconds(frames) {
  const first = frames.findIndex((f) => f.sounds);
  if (first < 0) return 0;
  let last = frames.length - 1;
  while (!frames[last].sounds) last--;
  return (last - first + 1) * HOP_S;
}

export function burstFrame(frames) {
  const top = Math.max(...frames.map((f) => f.highDb), -120);
  for (let i = 0; i < frames.length; i++) {
    const before = i > 0 ? frames[i - 1].highDb : -120;
    if (frames[i].sounds && frames[i].highDb >= top - BURST_NEAR_TOP_DB && frames[i].highDb - before >= BURST_RISE_DB) return i;
  }
  return Math.max(0, frames.findIndex((f) => f.sounds));
}

// Seconds of voicing from the burst on: every voiced frame counts its 10 ms.
export function voicingAfterBurst(frames) {
  const b = burstFrame(frames);
  return frames.slice(b).filter((f) => f.voiced).length * HOP_S;
}

export async function measure(file) {
  const frames = analyse(await readSamples(file));
  return { seconds: soundingSeconds(frames), voicedAfterBurst: voicingAfterBurst(frames), burst: burstFrame(frames) * HOP_S };
}
