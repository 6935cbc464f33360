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

// The page's loop on a made-up clock: requestAnimationFrame called back `fps` times a
// second, the game's scene and its second package as the case says.
function page({ ratio = 2, auto = true } = {}) {
  const due = [];
  const seen = { now: 0, scene: 'menu', ready: true, set: [], scale: 1, frames: 0 };
  const Module = {
    calledRun: true,
    ccall: (name) => (name === 'chalkdots_scene' ? seen.scene : ''),
    chalkdotsPackageReady: (name) => name === 'game' && seen.ready,
    chalkdotsDrawingScale: () => ({ scale: seen.scale, pinned: false, auto, ratio }),
    chalkdotsSetDrawingScale: (s) => { seen.set.push(Math.round(s * 1000) / 1000); seen.scale = s; return true; },
  };
  vm.runInNewContext(source, { Module, window: {}, requestAnimationFrame: (f) => due.push(f) });
  seen.run = (fps, seconds, each = () => {}) => {
    for (const end = seen.now + seconds * 1000; seen.now < end;) {
      seen.now += 1000 / fps;
      each(seen.now);
      for (const f of due.splice(0)) { seen.frames += 1; f(seen.now); }
    }
    return seen.set;
  };
  return seen;
}

test('in the page: late seconds of one scene step down; loading and new scenes are not counted', () => {
  const CASES = [  // what happens at 40 frames a second for 6 s, and the steps it makes
    { what: 'one scene, the game loaded', each: () => {}, steps: [0.8, 0.64, 0.512, 0.5] },
    { what: 'the second package still loading', each: (p) => { p.ready = false; }, steps: [] },
    { what: 'a new scene every 1.5 s', each: (p, t) => { p.scene = `scene ${Math.floor(t / 1500)}`; }, steps: [] },
  ];
  for (const { what, each, steps: want } of CASES) {
    const p = page();
    p.run(40, 6, (t) => each(p, t));
    assert.deepEqual(p.set, want, what);
  }
  const p = page();
  p.ready = false;
  p.run(40, 5);
  p.ready = true;
  assert.deepEqual(p.run(40, 1.5), [0.8], 'counted once the package is there');
  assert.deepEqual(p.run(60, 8), [0.8, 1], 'back up once frames are on time');
});

test('in the page: a pinned or switched-off scale is never stepped, and the loop stops', () => {
  const p = page({ auto: false });
  p.run(20, 5);
  assert.deepEqual(p.set, []);
  assert.equal(p.frames, 1, 'no frame asked for after the first');
});
