// The drawing scale stepping in the page (engine/platform/web/web_scale_steps.js), driven
// the same way in every engine: frames made late by the page itself (each animation frame
// kept busy), then on time again. The scale must step down to one backing pixel a CSS
// pixel and no further, then back up to full scale; the canvas keeps its laid-out size and
// place all along; and the still menu's picture after the steps is the picture before them,
// whole (a step repaints everything, so no tile of the kept canvas is left blank or stale).
import assert from 'node:assert/strict';

import { cellMeans, decodePng } from './png.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The query of a test's page, with the drawing scale kept still at full scale unless the
// query sets a scale itself: what a test sees of sizes and pixels must not depend on how
// fast the machine running it is (the scale steps by default).
// `query` may be a whole address.
export function stillScale(query = '') {
  const at = query.indexOf('?');
  if (at >= 0 && new URLSearchParams(query.slice(at + 1)).has('scale')) return query;
  return `${query}${at >= 0 ? '&' : '?'}scale=off`;
}

// In the page: the scale, the backing store and the canvas's laid-out box every 100 ms, kept
// when any of them changes; and every animation frame kept busy for chalkdotsLateMs.
const WATCH = `
  var canvas = document.getElementById('canvas');
  var seen = window.chalkdotsScaleSeen = [];
  var from = performance.now();
  function look() {
    var r = canvas.getBoundingClientRect(), s = Module.chalkdotsDrawingScale();
    var now = { t: Math.round(performance.now() - from), scale: s.scale, ratio: s.ratio, width: canvas.width,
                height: canvas.height, box: [r.left, r.top, r.width, r.height] };
    var last = seen[seen.length - 1];
    if (!last || last.scale !== now.scale || last.width !== now.width || last.height !== now.height ||
        String(last.box) !== String(now.box)) seen.push(now);
  }
  look();
  setInterval(look, 100);
  window.chalkdotsLateMs = 0;
  (function busy() {
    requestAnimationFrame(busy);
    var until = performance.now() + window.chalkdotsLateMs;
    while (performance.now() < until) {}
  })();
`;

// The largest difference of a channel's mean between the same cell of two screenshots of
// the canvas (`box`: its laid-out box in CSS pixels, `view`: the page's width in CSS pixels).
function cellsApart(a, b, box, view) {
  const cells = [a, b].map((png) => {
    const shot = decodePng(png);
    const k = shot.width / view;
    return cellMeans(shot, [box[0] * k, box[1] * k, (box[0] + box[2]) * k, (box[1] + box[3]) * k].map(Math.round), 16, 8);
  });
  let worst = 0, where = -1;
  cells[0].forEach((c, i) => c.forEach((v, j) => {
    const d = Math.abs(v - cells[1][i][j]);
    if (d > worst) [worst, where] = [d, i];
  }));
  return { worst, where: where < 0 ? '' : `cell ${where % 16},${Math.floor(where / 16)}` };
}

// `engine`: run(body, ...args) and screenshot(), as engines.mjs gives; the page shows the
// still menu with the scale stepping (`scale=auto`). Returns the scales seen, over time.
export async function checkScaleSteps(engine, { view, save = () => {} }) {
  const scaleNow = () => engine.run('return Module.chalkdotsDrawingScale()');
  const waitFor = async (test, what, ms) => {
    const deadline = Date.now() + ms;
    for (;;) {
      const s = await scaleNow();
      if (test(s)) return s;
      assert.ok(Date.now() < deadline, `${what} in ${ms / 1000} s (the scale is ${s.scale}; seen ${await timeline()})`);
      await sleep(200);
    }
  };
  const seen = () => engine.run('return window.chalkdotsScaleSeen');
  const timeline = async () => ((await seen()) || []).map((e) => `${(e.t / 1000).toFixed(1)} s ${e.scale.toFixed(3)}`).join(', ');

  const start = await scaleNow();
  assert.equal(start.auto, true, 'the scale steps with the frame rate');
  await engine.run(WATCH);
  const before = await engine.screenshot();
  save('before', before);
  const lowest = 1 / start.ratio;

  await engine.run('window.chalkdotsLateMs = 40');  // some 20 frames a second
  await waitFor((s) => s.scale <= lowest + 1e-9, 'no step down to one backing pixel a CSS pixel', 45000);
  await sleep(2500);  // two more late seconds: no step further down
  const low = await engine.screenshot();
  save('lowest', low);
  await engine.run('window.chalkdotsLateMs = 0');
  await waitFor((s) => s.scale === 1, 'no step back up to full scale', 90000);
  await sleep(500);
  const after = await engine.screenshot();
  save('after', after);

  const steps = await seen();
  const first = steps[0];
  for (const e of steps) {
    assert.ok(e.scale >= lowest - 1e-9 && e.scale <= 1, `a scale of ${e.scale} at a pixel ratio of ${e.ratio}`);
    assert.ok(e.width >= Math.round(e.box[2]) && e.height >= Math.round(e.box[3]),
              `a backing store of ${e.width}x${e.height} for ${e.box[2]}x${e.box[3]} CSS px`);
    assert.deepEqual(e.box, first.box, `the canvas's laid-out box at scale ${e.scale}`);
  }
  const scales = steps.map((e) => e.scale);
  const floor = scales.indexOf(Math.min(...scales));
  assert.ok(floor >= 2, `at least two steps down (${scales})`);
  for (let i = 1; i < scales.length; ++i)
    assert.ok(i <= floor ? scales[i] <= scales[i - 1] : scales[i] >= scales[i - 1], `down, then up: ${scales}`);

  for (const [what, png] of [['at the lowest scale', low], ['back at full scale', after]]) {
    const { worst, where } = cellsApart(before, png, first.box, view);
    assert.ok(worst < 24, `the still menu ${what} is the picture before the steps (a mean differs by ${worst.toFixed(1)} in ${where})`);
  }
  return steps.map((e) => [e.t, e.scale]);
}
