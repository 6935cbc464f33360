// The drawing scale's steps (engine/platform/web/web_scale_steps.js), second by second.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = fs.readFileSync(path.join(here, '../../engine/platform/web/web_scale_steps.js'), 'utf8');
const Module = {};
vm.runInNewContext(source, { Module });
const steps = Module.chalkdotsScaleSteps;

// The scales after each second of `rates` (frames a second), from full scale at `ratio`.
function run(ratio, rates) {
  let state = steps.start(ratio);
  return rates.map((fps) => (state = steps.next(state, fps)).scale);
}
const round = (xs) => xs.map((x) => Math.round(x * 1000) / 1000);

test('late seconds step down a notch each, never below one backing pixel a CSS pixel', () => {
  assert.deepEqual(round(run(2.625, [40, 40, 40, 40, 40, 40])), [0.8, 0.64, 0.512, 0.410, 0.381, 0.381]);
  assert.deepEqual(run(1, [20, 20, 20]), [1, 1, 1], 'at ratio 1 there is nothing below');
  assert.deepEqual(run(0.75, [20]), [1], 'a ratio below 1 keeps full scale');
});

test('on-time seconds step back up to full scale, never above it; in-between seconds hold', () => {
  assert.deepEqual(round(run(2, [40, 40, 60, 60, 60, 60, 60, 60])), [0.8, 0.64, 0.64, 0.8, 0.8, 1, 1, 1]);
  assert.deepEqual(round(run(2, [40, 54, 54, 54])), [0.8, 0.8, 0.8, 0.8], 'neither late nor on time');
  assert.deepEqual(round(run(2, [40, 60, 54, 60])), [0.8, 0.8, 0.8, 0.8], 'the on-time seconds must come in a row');
});

test('a step up that runs late again makes the next one wait twice as long', () => {
  // down, up after 2 calm seconds, late again: down, and now 4 calm seconds before the next step up
  const scales = round(run(2, [40, 60, 60, 40, 60, 60, 60, 60]));
  assert.deepEqual(scales, [0.8, 0.8, 1, 0.8, 0.8, 0.8, 0.8, 1]);
  let state = steps.start(2);
  for (let i = 0; i < 200; ++i) state = steps.next(state, i % 4 === 3 ? 40 : 60);
  assert.ok(state.wait <= steps.maxWait, `the wait is bounded (${state.wait})`);
});
