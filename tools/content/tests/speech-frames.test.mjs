// The measures the letter-sound check relies on, on clips made with sox whose answers are
// known: a tone is voiced and noise is not, a burst is found where it starts, and the
// voicing after it is as long as the tone that follows.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { measure } from '../speech-frames.mjs';

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'speech-frames-'));
process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));

// A clip from pieces: [seconds, 'silence' | 'tone' | 'noise' | 'buzz' (a voiced low buzz)].
function clip(name, pieces) {
  const parts = pieces.map(([s, kind], i) => {
    const f = path.join(dir, `${name}-${i}.wav`);
    const synth = { silence: ['trim', '0', String(s)], tone: ['synth', String(s), 'sawtooth', '160', 'lowpass', '3000', 'vol', '0.5'],
      noise: ['synth', String(s), 'whitenoise', 'vol', '0.5'], buzz: ['synth', String(s), 'sawtooth', '120', 'lowpass', '400', 'vol', '0.05'] }[kind];
    execFileSync('sox', ['-R', '-n', '-r', '22050', '-c', '1', '-b', '16', f, ...synth]);
    return f;
  });
  const out = path.join(dir, `${name}.wav`);
  execFileSync('sox', ['-R', ...parts, out]);
  return out;
}

const near = (got, want, tol, what) => assert.ok(Math.abs(got - want) <= tol, `${what}: ${got.toFixed(3)}, not ${want} ± ${tol}`);

test('a held tone sounds as long as it lasts and is voiced throughout', async () => {
  const m = await measure(clip('held', [[0.05, 'silence'], [0.7, 'tone'], [0.08, 'silence']]));
  near(m.seconds, 0.7, 0.03, 'sounding');
  near(m.voicedAfterBurst, 0.7, 0.04, 'voiced');
});

test('noise sounds but is not voiced', async () => {
  const m = await measure(clip('hiss', [[0.05, 'silence'], [0.7, 'noise'], [0.08, 'silence']]));
  near(m.seconds, 0.7, 0.03, 'sounding');
  assert.ok(m.voicedAfterBurst <= 0.02, `voiced ${m.voicedAfterBurst}`);
});

test('the voicing after a burst is the vowel that follows it, whatever its length', async () => {
  for (const vowel of [0.06, 0.1, 0.3]) {
    const m = await measure(clip(`stop${vowel}`, [[0.05, 'silence'], [0.015, 'noise'], [vowel, 'tone'], [0.08, 'silence']]));
    near(m.burst, 0.05, 0.02, `burst before a ${vowel} s vowel`);
    near(m.voicedAfterBurst, vowel, 0.03, `voicing after the burst, ${vowel} s vowel`);
  }
});

test('a quiet voice bar before the burst is not where the burst is', async () => {
  const m = await measure(clip('bar', [[0.05, 'silence'], [0.08, 'buzz'], [0.015, 'noise'], [0.06, 'tone'], [0.08, 'silence']]));
  near(m.burst, 0.13, 0.02, 'burst');
});
