#!/usr/bin/env node
// Random play in the page, as tools/soak plays the headless binary: taps on what each scene
// shows (found through the page hooks), cards turned two at a time, taps and drags
// anywhere, for a while of wall time, in headless Chromium through real touch events.
//
// It reports the taps made, the scenes reached, the live heap (bytes the program's
// allocations hold, and of them the decoded sounds, a cache with a budget of its own) and
// the wasm memory over time. Exit status 1 on a page error, a game that stopped or
// stopped answering, or a live heap beside the sounds that grew by more than --grow-mb
// from the second quarter of the run (the first fills the caches) to the last; 0 otherwise.
//
//   node web/tests/soak.mjs --minutes 3 [--seed 1] [--site build/web/site] [--grow-mb 2]
import fs from 'node:fs';
import path from 'node:path';

import { serve } from '../serve.mjs';
import { Game, PHONE, SITE, launch } from './game_page.mjs';

function options(argv) {
  const o = { minutes: 3, seed: 1, site: SITE, growMb: 2 };
  for (let i = 0; i < argv.length; ++i) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (name === '--minutes') o.minutes = Number(value);
    else if (name === '--seed') o.seed = Number(value);
    else if (name === '--site') o.site = path.resolve(value);
    else if (name === '--grow-mb') o.growMb = Number(value);
    else throw new Error(`soak: unknown option ${name} (see the top of ${process.argv[1]})`);
    ++i;
  }
  if (!(o.minutes > 0) || !Number.isFinite(o.seed) || !(o.growMb > 0)) throw new Error('soak: bad --minutes, --seed or --grow-mb');
  return o;
}

// A small seeded generator (mulberry32): the same seed plays the same choices.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Leaving the game or its page is not play: the quit dialog's yes and the page's
// full-screen switch are never pressed.
const NEVER = new Set(['Btn_Yes']);

export async function soak(o, log = (line) => console.log(line)) {
  const rng = random(o.seed);
  const pick = (list) => list[Math.floor(rng() * list.length)];
  const browser = await launch();
  const server = await serve(o.site);
  const report = { taps: 0, drags: 0, scenes: {}, samples: [], problems: [] };
  try {
    // Without the page's Content-Security-Policy (bypassCSP), as in the guard tests:
    // Playwright's waits compile a string in the page, which the policy refuses.
    const context = await browser.newContext({ bypassCSP: true, ...PHONE, serviceWorkers: 'block' });
    const game = await Game.open(context, `http://127.0.0.1:${server.address().port}/`);
    const { width, height } = PHONE.viewport;
    const started = Date.now();
    const end = started + o.minutes * 60000;
    let nextSample = started;
    while (Date.now() < end) {
      const scene = await game.scene();
      report.scenes[scene] = (report.scenes[scene] || 0) + 1;
      if (Date.now() >= nextSample) {
        const heap = await game.heap();
        report.samples.push({ seconds: (Date.now() - started) / 1000, ...heap });
        log(`soak: ${((Date.now() - started) / 60000).toFixed(1)} min, ${report.taps} taps, in ${scene}: ` +
            `live heap ${(heap.inUse / 1048576).toFixed(2)} MB (sounds ${(heap.sounds / 1048576).toFixed(2)} MB), ` +
            `wasm memory ${(heap.size / 1048576).toFixed(1)} MB`);
        nextSample += 15000;
      }
      const roll = rng();
      const objects = (await game.objects()).filter((x) => x.name && !NEVER.has(x.name));
      const cards = objects.filter((x) => x.name.startsWith('Card_'));
      if (roll < 0.25 && cards.length >= 2) {
        for (const card of [pick(cards), pick(cards)]) {
          const at = await game.where(card.name);
          if (at) await game.page.touchscreen.tap(at[0], at[1]);
          report.taps += 1;
          await game.page.waitForTimeout(100 + rng() * 500);
        }
      } else if (roll < 0.85 && objects.length) {
        const at = await game.where(pick(objects).name);
        if (at) {
          await game.page.touchscreen.tap(at[0] + (rng() - 0.5) * 6, at[1] + (rng() - 0.5) * 6);
          report.taps += 1;
        }
      } else if (roll < 0.93) {
        await game.page.touchscreen.tap(rng() * width, rng() * height);
        report.taps += 1;
      } else {
        const points = Array.from({ length: 2 + Math.floor(rng() * 4) }, () => [rng() * width, rng() * height]);
        await drag(context, game.page, points);
        report.drags += 1;
      }
      await game.page.waitForTimeout(50 + rng() * 800);
      if (game.errors.length) break;
      const alive = await Promise.race([game.frames(2).then(() => true), new Promise((r) => setTimeout(() => r(false), 10000))]);
      if (!alive) {
        report.problems.push('the page stopped answering (no frame in 10 s)');
        break;
      }
    }
    const heap = await game.heap();
    report.samples.push({ seconds: (Date.now() - started) / 1000, ...heap });
    report.problems.push(...game.errors.map((e) => `page error: ${e}`));
    if (game.lines.some((l) => /game has stopped|chalkdots: .*(fail|abort)/i.test(l))) report.problems.push('the game stopped');
    const n = report.samples.length;
    const quarter = Math.max(1, Math.floor(n / 4));
    const beside = (list) => list.reduce((sum, x) => sum + x.inUse - x.sounds, 0) / list.length;
    report.growth = (beside(report.samples.slice(n - quarter)) - beside(report.samples.slice(quarter, 2 * quarter))) / 1048576;
    if (n >= 8 && report.growth > o.growMb)
      report.problems.push(`the live heap beside the sounds grew by ${report.growth.toFixed(2)} MB`);
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
  return report;
}

async function drag(context, page, points) {
  const cdp = await context.newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p[0], y: p[1] }] : [] });
  await touch('touchStart', points[0]);
  for (const p of points.slice(1)) {
    await touch('touchMove', p);
    await page.waitForTimeout(16);
  }
  await touch('touchEnd');
  await cdp.detach();
}

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fs.realpathSync(new URL(import.meta.url).pathname)) {
  const o = options(process.argv.slice(2));
  const report = await soak(o);
  const first = report.samples[0];
  const last = report.samples[report.samples.length - 1];
  console.log(`soak (browser): ${o.minutes} min, seed ${o.seed}: ${report.taps} taps, ${report.drags} drags; scenes ` +
              Object.entries(report.scenes).map(([s, k]) => `${s} ${k}`).join(', '));
  const mb = (bytes) => (bytes / 1048576).toFixed(2);
  console.log(`soak (browser): live heap ${mb(first.inUse)} -> ${mb(last.inUse)} MB, of it sounds ${mb(first.sounds)} -> ` +
              `${mb(last.sounds)} MB (budget ${mb(last.soundBudget)}); beside the sounds ${report.growth.toFixed(2)} MB more ` +
              `in the last quarter than the second; wasm memory ${mb(first.size)} -> ${mb(last.size)} MB`);
  for (const p of report.problems) console.log(`soak (browser): FAIL: ${p}`);
  process.exit(report.problems.length ? 1 : 0);
}
