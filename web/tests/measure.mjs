// The download and start-up figures of the browser build, against their goals:
//   program (wasm + JS) gzipped <= 0.9 MB; the whole game <= 8 MB to download (as
//   web/serve.mjs sends it: gzip where it helps); first menu frame <= 0.5 s over
//   loopback and <= 3 s on an emulated 10 Mbit/s link with 40 ms latency (Chromium's
//   network emulation), a first visit each time (no cache, no service worker); tracing at
//   60 frames a second with the program's part of a frame (events, game steps, draw
//   calls) under 1 ms, over a drag along the first stroke of A.
//
//   node web/tests/measure.mjs [SITE]      (default build/web/site; prints one line each)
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

async function firstMenuFrame(browser, base, network) {
  const context = await browser.newContext({ serviceWorkers: 'block', viewport: { width: 844, height: 390 } });
  const page = await context.newPage();
  if (network) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: network.latency, downloadThroughput: network.bits / 8, uploadThroughput: network.bits / 8,
    });
  }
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
  await context.close();
  return ms / 1000;
}

async function tracing(browser, base) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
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
  await context.close();
  return { fps: frames / seconds, mean, max };
}

const server = await serve(SITE);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'] });
try {
  const loop = [];
  for (let i = 0; i < 5; ++i) loop.push(await firstMenuFrame(browser, base));
  const slow = await firstMenuFrame(browser, base, { bits: 10e6, latency: 40 });
  const trace = await tracing(browser, base);
  loop.sort((a, b) => a - b);
  const line = (what, value, goal, ok) => console.log(`${ok ? 'ok  ' : 'MISS'} ${what}: ${value} (goal ${goal})`);
  line('program, wasm + JS gzipped', `${MB(programGz)} (wasm ${MB(fs.statSync(program[0]).size)} raw, JS ${MB(fs.statSync(program[1]).size)} raw)`, '<= 0.9 MB', programGz <= 0.9e6);
  line('whole game to download', `${MB(whole)} (before the menu: ${MB(menuDownload)})`, '<= 8 MB', whole <= 8e6);
  line('first menu frame over loopback', `${loop[2].toFixed(2)} s median of 5 (${loop[0].toFixed(2)}-${loop[4].toFixed(2)})`, '<= 0.5 s', loop[2] <= 0.5);
  line('first menu frame at 10 Mbit/s, 40 ms', `${slow.toFixed(2)} s`, '<= 3 s', slow <= 3);
  line('tracing', `${trace.fps.toFixed(1)} frames/s, program ${trace.mean.toFixed(2)} ms a frame (longest ${trace.max.toFixed(1)} ms)`,
       '60 frames/s, < 1 ms', trace.fps >= 58 && trace.mean < 1);
} finally {
  await browser.close();
  server.close();
}
