// What the long-run checks of the page share: the browser, a server for a site, and a
// game page driven through the hooks of main/web_main.cpp (taps where scripted play's
// `tap NAME` would press, the scene's objects, the live heap).
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { stillScale } from './scale_stepping.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const SITE = path.resolve(process.env.CHALKDOTS_SITE || path.join(root, 'build/web/site'));
export const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

export function launch() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

export class Game {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => {
      this.lines.push(m.text());
      if (m.type() === 'error') this.errors.push(m.text());
    });
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  static async open(context, url) {
    const game = new Game(await context.newPage());
    await game.load(url);
    return game;
  }

  // At full scale, kept still, unless the address sets a scale (stillScale).
  async load(url) {
    await this.page.goto(stillScale(url));
    await this.page.waitForFunction(() => document.getElementById('message').hidden &&
                                           typeof Module === 'object' && Module.calledRun, null, { timeout: 30000 });
  }

  call(name, types = [], args = []) {
    return this.page.evaluate(([n, t, a]) => Module.ccall(n, 'string', t, a), [name, types, args]);
  }

  scene() { return this.call('chalkdots_scene'); }
  async objects() { return JSON.parse(await this.call('chalkdots_snapshot')); }

  async waitScene(name) {
    await this.page.waitForFunction((n) => Module.ccall('chalkdots_scene', 'string', [], []) === n, name, { timeout: 30000 });
  }

  // Bytes the program's allocations hold, the wasm memory's size, and the decoded sounds
  // kept against their budget.
  async heap() {
    const [inUse, size, sounds, soundBudget] = (await this.call('chalkdots_heap')).split(' ').map(Number);
    return { inUse, size, sounds, soundBudget };
  }

  // The page point of NAME, or null where the game cannot place it now.
  async where(name) {
    const answer = await this.call('chalkdots_tap_point', ['string'], [name]);
    return answer === '' ? null : answer.split(' ').map(Number);
  }

  async tap(name, timeout = 20000) {
    await this.page.waitForFunction((n) => Module.ccall('chalkdots_tap_point', 'string', ['string'], [n]) !== '',
                                    name, { timeout }).catch(() => {});
    const at = await this.where(name);
    assert.ok(at, `the game cannot place ${name}`);
    await this.page.touchscreen.tap(at[0], at[1]);
  }

  // The event log's lines (the page parameter `events`), parsed.
  events() {
    const out = [];
    for (const line of this.lines) {
      if (!line.startsWith('{"t":')) continue;
      try { out.push(JSON.parse(line)); } catch { /* a line cut by the console: not an event */ }
    }
    return out;
  }

  // Browser frames, so that what a tap started has been seen by the game.
  frames(n) {
    return this.page.evaluate((k) => new Promise((resolve) => {
      const next = () => (k-- > 0 ? requestAnimationFrame(next) : resolve());
      next();
    }), n);
  }
}
