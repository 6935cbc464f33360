// The download and start-up figures of the browser build, against their goals:
//   program (wasm + JS) gzipped <= 0.9 MB; the whole game <= 8 MB to download (as
//   web/serve.mjs sends it: gzip where it helps); first menu frame <= 0.5 s over
//   loopback, <= 1 s over loopback with the CPU slowed six times, <= 3 s on an emulated
//   10 Mbit/s link with 40 ms latency and <= 5 s (<= 1.0 MB before it) on a slow line of
//   1.6 Mbit/s and 150 ms (Chromium's network and CPU emulation), a first visit each time
//   (no cache, no service worker); tracing at 60 frames a second at pixel ratios 2 and
//   2.625 with the program's part of a frame (events, game steps, draw calls) under 1 ms,
//   over a drag along the first stroke of A, at full scale (scale=1) and as the page
//   draws by default (scale=auto: the drawing scale steps down where frames run late; the
//   row says the scale before and after the drag). Nothing reads the canvas back during the drag
//   (a screenshot would stall the GPU process and slow the very frames it measures).
//   The timed rows are medians of RUNS (default 3) visits; the script reports and gates
//   nothing (its exit status is 0 whatever the figures).
//
//   node web/tests/measure.mjs [SITE]      (default build/web/site; prints one line each)
//   RUNS=5 node web/tests/measure.mjs      (more visits for each timed row)
//   PAGE=redraw=whole node web/tests/measure.mjs   (page parameters for every visit, e.g. to
//                                                   compare with every frame drawn whole)
//   ROWS=menu node web/tests/measure.mjs           (only the download and first-menu-frame rows)
//
// A first-menu-frame visit is a phone on its side: 844x390 CSS pixels at a pixel ratio of 2,
// with touch.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const SITE = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const COMPRESS = new Set(['.html', '.js', '.wasm', '.json', '.webmanifest', '.txt']);
const MB = (n) => (n / 1e6).toFixed(2) + ' MB';

function files(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? files(path.join(dir, e.name)) : [path.join(dir, e.name)]);
}
const gz = (f) => zlib.gzipSync(fs.readFileSync(f), { level: 9 }).length;
const sent = (f) => (COMPRESS.has(path.extname(f)) ? gz(f) : fs.statSync(f).size);

// A file of the site by its name without the content hash the build puts in it.
function named(name) {
  const found = fs.readdirSync(SITE).filter((f) => f.replace(/\.[0-9a-f]{12}(\.[a-z]+)$/, '$1') === name);
  if (found.length !== 1) throw new Error(`${SITE} has ${found.length} files for ${name}: run make web`);
  return path.join(SITE, found[0]);
}
const program = ['chalkdots.wasm', 'chalkdots.js'].map(named);
const programGz = program.reduce((n, f) => n + gz(f), 0);
const site = files(SITE).filter((f) => path.basename(f) !== 'build.txt');
const whole = site.reduce((n, f) => n + sent(f), 0);
const menuDownload = ['index.html', 'chalkdots.js', 'chalkdots.wasm', 'menu.pack'].reduce((n, f) => n + sent(named(f)), 0);

const RUNS = Math.max(1, Number(process.env.RUNS) || 3);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const spread = (values, digits) => `${Math.min(...values).toFixed(digits)}-${Math.max(...values).toFixed(digits)}`;

// Seconds from the start of the visit to the first frame that shows the menu scene, and the
// bytes that came over the wire until then (as sent: compressed where the server compressed).
async function firstMenuFrame(browser, base, { network, cpu } = {}) {
  const context = await browser.newContext({ serviceWorkers: 'block', viewport: { width: 844, height: 390 },
                                            deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  let bytes = 0, counting = true;
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (e) => { if (counting) bytes += e.encodedDataLength; });
  if (network) {
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: network.latency, downloadThroughput: network.bits / 8, uploadThroughput: network.bits / 8,
    });
  }
  if (cpu) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  await page.goto(base, { waitUntil: 'commit' });
  // Checked each animation frame: the first frame that shows the menu scene.
  const ms = await page.evaluate(() => new Promise((resolve) => {
    const check = () => {
      if (typeof Module === 'object' && Module.calledRun && Module.ccall('chalkdots_scene', 'string', [], []) === 'menu')
        resolve(performance.now());
      else requestAnimationFrame(check);
    };
    check();
  }));
  counting = false;
  await context.close();
  return { seconds: ms / 1000, bytes };
}

async function tracing(browser, base, ratio) {
  // Without the page's policy (bypassCSP), as in the guard tests: Playwright's waits compile
  // a string in the page, which the policy refuses.
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: ratio, hasTouch: true, isMobile: true,
                                             bypassCSP: true });
  const page = await context.newPage();
  const call = (name, types = [], args = []) => page.evaluate(([n, t, a]) => Module.ccall(n, 'string', t, a), [name, types, args]);
  await page.goto(base);
  await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun &&
                                   Module.ccall('chalkdots_scene', 'string', [], []) === 'menu', null, { timeout: 30000 });
  await page.waitForTimeout(500);
  const [bx, by] = (await call('chalkdots_tap_point', ['string'], ['Btn_Upper'])).split(' ').map(Number);
  await page.touchscreen.tap(bx, by);
  await page.waitForFunction(() => Module.ccall('chalkdots_snapshot', 'string', [], []).includes('"Dot(Clone)"'), null, { timeout: 30000 });
  await page.waitForTimeout(300);
  const dots = JSON.parse(await call('chalkdots_snapshot')).filter((o) => o.name === 'Dot(Clone)');
  const points = [];
  for (const d of dots) points.push((await call('chalkdots_page_point', ['number', 'number'], d.position.slice(0, 2))).split(' ').map(Number));
  const cdp = await context.newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p[0], y: p[1] }] : [] });
  const drawingScale = () => page.evaluate(() => (Module.chalkdotsDrawingScale ? Module.chalkdotsDrawingScale().scale : 1));
  const scaleBefore = await drawingScale();
  await call('chalkdots_frame_stats');
  const begin = await page.evaluate(() => performance.now());
  await touch('touchStart', points[0]);
  for (let i = 0; i + 1 < points.length; ++i)
    for (let k = 1; k <= 20; ++k)
      await touch('touchMove', [points[i][0] + (points[i + 1][0] - points[i][0]) * k / 20, points[i][1] + (points[i + 1][1] - points[i][1]) * k / 20]);
  await touch('touchEnd');
  await page.waitForTimeout(500);
  const seconds = (await page.evaluate(() => performance.now()) - begin) / 1000;
  const [frames, mean, max] = (await call('chalkdots_frame_stats')).split(' ').map(Number);
  const scaleAfter = await drawingScale();
  await context.close();
  return { fps: frames / seconds, mean, max, scaleBefore, scaleAfter };
}

const server = await serve(SITE);
const base = `http://127.0.0.1:${server.address().port}/` + (process.env.PAGE ? `?${process.env.PAGE}` : '');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'] });
try {
  const visits = async (options, runs = RUNS) => {
    const out = [];
    for (let i = 0; i < runs; ++i) out.push(await firstMenuFrame(browser, base, options));
    return out;
  };
  const loop = await visits({}, Math.max(5, RUNS));
  const slowCpu = await visits({ cpu: 6 });
  const tenMbit = await visits({ network: { bits: 10e6, latency: 40 } });
  const slowLine = await visits({ network: { bits: 1.6e6, latency: 150 } });
  const traces = {};
  const traceRows = process.env.ROWS === 'menu' ? [] : [[2, 'scale=1'], [2.625, 'scale=1'], [2, 'scale=auto'], [2.625, 'scale=auto']];
  for (const [ratio, query] of traceRows) {
    const key = `${ratio}${query ? ` (${query})` : ''}`;
    const url = query ? base + (base.includes('?') ? '&' : '?') + query : base;
    traces[key] = [];
    for (let i = 0; i < RUNS; ++i) traces[key].push(await tracing(browser, url, ratio));
  }
  const line = (what, value, goal, ok) => console.log(`${ok ? 'ok  ' : 'MISS'} ${what}: ${value} (goal ${goal})`);
  const menuRow = (what, runs, goal) => {
    const s = runs.map((r) => r.seconds);
    line(`first menu frame ${what}`, `${median(s).toFixed(2)} s median of ${s.length} (${spread(s, 2)})`, `<= ${goal} s`, median(s) <= goal);
  };
  line('program, wasm + JS gzipped', `${MB(programGz)} (wasm ${MB(fs.statSync(program[0]).size)} raw, JS ${MB(fs.statSync(program[1]).size)} raw)`, '<= 0.9 MB', programGz <= 0.9e6);
  line('whole game to download', `${MB(whole)} (before the menu: ${MB(menuDownload)})`, '<= 8 MB', whole <= 8e6);
  menuRow('over loopback', loop, 0.5);
  menuRow('over loopback, CPU x6', slowCpu, 1);
  menuRow('at 10 Mbit/s, 40 ms', tenMbit, 3);
  menuRow('at 1.6 Mbit/s, 150 ms', slowLine, 5);
  const before = median(slowLine.map((r) => r.bytes));
  line('bytes before the menu at 1.6 Mbit/s', `${MB(before)} over the wire, median of ${slowLine.length}`, '<= 1.0 MB', before <= 1.0e6);
  for (const [ratio, runs] of Object.entries(traces)) {
    const fps = runs.map((r) => r.fps);
    line(`tracing at pixel ratio ${ratio}`,
         `${median(fps).toFixed(1)} frames/s median of ${fps.length} (${spread(fps, 1)}), program ${median(runs.map((r) => r.mean)).toFixed(2)} ms a frame ` +
         `(longest ${Math.max(...runs.map((r) => r.max)).toFixed(1)} ms), drawing scale ` +
         runs.map((r) => `${r.scaleBefore.toFixed(2)}->${r.scaleAfter.toFixed(2)}`).join(' '), '>= 55 frames/s, < 1 ms',
         median(fps) >= 55 && median(runs.map((r) => r.mean)) < 1);
  }
} finally {
  await browser.close();
  server.close();
}
