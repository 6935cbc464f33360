// The download and start-up figures of the browser build, against their goals:
//   program (wasm + JS) gzipped <= 0.9 MB; the whole game <= 8 MB to download (as
//   web/serve.mjs sends it: gzip where it helps); first menu frame <= 0.5 s over
//   loopback and <= 3 s on an emulated 10 Mbit/s link with 40 ms latency (Chromium's
//   network emulation), a first visit each time (no cache, no service worker).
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

const program = ['chalkdots.wasm', 'chalkdots.js'].map((f) => path.join(SITE, f));
const programGz = program.reduce((n, f) => n + gz(f), 0);
const site = files(SITE).filter((f) => path.basename(f) !== 'build.txt');
const whole = site.reduce((n, f) => n + sent(f), 0);
const menuDownload = ['index.html', 'chalkdots.js', 'chalkdots.wasm', 'menu.pack'].reduce((n, f) => n + sent(path.join(SITE, f)), 0);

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

const server = await serve(SITE);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'] });
try {
  const loop = [];
  for (let i = 0; i < 5; ++i) loop.push(await firstMenuFrame(browser, base));
  const slow = await firstMenuFrame(browser, base, { bits: 10e6, latency: 40 });
  loop.sort((a, b) => a - b);
  const line = (what, value, goal, ok) => console.log(`${ok ? 'ok  ' : 'MISS'} ${what}: ${value} (goal ${goal})`);
  line('program, wasm + JS gzipped', `${MB(programGz)} (wasm ${MB(fs.statSync(program[0]).size)} raw, JS ${MB(fs.statSync(program[1]).size)} raw)`, '<= 0.9 MB', programGz <= 0.9e6);
  line('whole game to download', `${MB(whole)} (before the menu: ${MB(menuDownload)})`, '<= 8 MB', whole <= 8e6);
  line('first menu frame over loopback', `${loop[2].toFixed(2)} s median of 5 (${loop[0].toFixed(2)}-${loop[4].toFixed(2)})`, '<= 0.5 s', loop[2] <= 0.5);
  line('first menu frame at 10 Mbit/s, 40 ms', `${slow.toFixed(2)} s`, '<= 3 s', slow <= 3);
} finally {
  await browser.close();
  server.close();
}
