// The browser build in Debian's chromium, headless, through real touch events, in a
// phone-shaped and a tablet-shaped touch context. The game answers through the console
// (its event log, one JSON line an event, with the page parameter `events`) and through
// the page hooks of main/web_main.cpp (where scripted play's `tap NAME` would press,
// the scene's objects). Screenshots go to build/web/browser-test/.
//
//   node --test browser.test.mjs      (CHALKDOTS_SITE: the site, default build/web/site)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';
import { decodePng } from './png.mjs';
import { stillScale } from './scale_stepping.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const SITE = path.resolve(process.env.CHALKDOTS_SITE || path.join(root, 'build/web/site'));
const SHOTS = path.join(path.dirname(SITE), 'browser-test');

// A file of a site by its name without the content hash the build puts in it
// (chalkdots.wasm for chalkdots.HASH.wasm).
function siteFile(dir, name) {
  const found = fs.readdirSync(dir).filter((f) => f.replace(/\.[0-9a-f]{12}(\.[a-z]+)$/, '$1') === name);
  assert.equal(found.length, 1, `${dir} has one ${name}: ${found}`);
  return found[0];
}

// Waits until fn(arg), run in the page, is true. Playwright's own waitForFunction compiles
// a string in the page, which the page's policy (no eval) refuses; evaluate is not refused.
async function poll(page, fn, arg, { timeout = 30000 } = {}) {
  const end = Date.now() + timeout;
  let failure = null;  // a page between two documents (a reload) answers nothing: asked again
  for (;;) {
    try {
      const value = await page.evaluate(fn, arg);
      if (value) return value;
      failure = null;
    } catch (e) {
      if (page.isClosed()) throw e;
      failure = e;
    }
    if (Date.now() > end) throw failure || new Error(`timed out after ${timeout} ms waiting for ${fn}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

const PHONE_SHAPE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const SHAPES = [
  { name: 'phone', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
  { name: 'tablet', viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2 },
];

let server;
let browser;
let base;

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site at ${SITE}: run make web`);
  fs.mkdirSync(SHOTS, { recursive: true });
  server = await serve(SITE);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic',
           // WebGL on SwiftShader asked for by name, not reached by the fallback that Chromium
           // warns is going away; the page then answers between frames in ~10 ms, not ~100.
           '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The page's policy refuses the data: pictures these tests decode in the page to read a
// screenshot's pixels, so their contexts leave it out; the privacy test keeps it.
function testContext(options = {}) { return browser.newContext({ bypassCSP: true, ...options }); }

// ---- talking to the game

class Game {
  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.lines = [];     // every console line
    this.errors = [];    // console errors and uncaught exceptions
    page.on('console', (m) => {
      this.lines.push(m.text());
      if (m.type() === 'error') this.errors.push(m.text());
    });
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  static async open(context, query = '?events') {
    const game = new Game(context, await context.newPage());
    await game.load(query);
    return game;
  }

  // At full scale, kept still, unless the query sets a scale (stillScale).
  async load(query = '?events') {
    await this.page.goto(base + stillScale(query));
    await this.started();
  }

  async started() {
    await poll(this.page, () => document.getElementById('message').hidden &&
                                           typeof Module === 'object' && Module.calledRun, null, { timeout: 30000 });
  }

  call(name, types = [], args = []) {
    return this.page.evaluate(([n, t, a]) => Module.ccall(n, 'string', t, a), [name, types, args]);
  }

  scene() { return this.call('chalkdots_scene'); }

  async waitScene(name) {
    await poll(this.page, (n) => Module.ccall('chalkdots_scene', 'string', [], []) === n, name, { timeout: 30000 });
  }

  async objects() { return JSON.parse(await this.call('chalkdots_snapshot')); }

  static point(answer, what) {
    assert.notEqual(answer, '', `the game cannot place ${what}`);
    return answer.split(' ').map(Number);
  }

  // The game answers in CSS pixels from the canvas's top left; the page's are from its own
  // (the canvas sits inside the safe area).
  async onPage([x, y]) {
    const [left, top] = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return [r.left, r.top];
    });
    return [x + left, y + top];
  }

  async where(name) { return this.onPage(Game.point(await this.call('chalkdots_tap_point', ['string'], [name]), name)); }

  async pagePoint([x, y]) {
    return this.onPage(Game.point(await this.call('chalkdots_page_point', ['number', 'number'], [x, y]), `(${x}, ${y})`));
  }

  // Where NAME is once it is there: buttons that show up after a while (after a tween, a
  // sound) are waited for.
  async place(name) {
    await poll(this.page, (n) => Module.ccall('chalkdots_tap_point', 'string', ['string'], [n]) !== '',
                                    name, { timeout: 20000 }).catch(() => {});
    return this.where(name);
  }

  async tap(name) {
    const [x, y] = await this.place(name);
    await this.page.touchscreen.tap(x, y);
  }

  // A finger along the points, through the browser's own touch events.
  async drag(points, stepsBetween = 8) {
    const cdp = await this.context.newCDPSession(this.page);
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p[0], y: p[1] }] : [] });
    await touch('touchStart', points[0]);
    for (let i = 0; i + 1 < points.length; ++i) {
      for (let k = 1; k <= stepsBetween; ++k) {
        const [a, b] = [points[i], points[i + 1]];
        await touch('touchMove', [a[0] + (b[0] - a[0]) * k / stepsBetween, a[1] + (b[1] - a[1]) * k / stepsBetween]);
        await this.page.waitForTimeout(16);
      }
    }
    await touch('touchEnd');
    await cdp.detach();
  }

  events() {
    const out = [];
    for (const line of this.lines) {
      if (!line.startsWith('{"t":')) continue;
      try { out.push(JSON.parse(line)); } catch { /* a line cut by the console: not an event */ }
    }
    return out;
  }

  async waitEvent(match, what) {
    const deadline = Date.now() + 20000;
    for (;;) {
      const found = this.events().find(match);
      if (found) return found;
      assert.ok(Date.now() < deadline, `no ${what} in the event log`);
      await this.page.waitForTimeout(100);
    }
  }

  async audioState() {
    return this.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  }

  // The screenshot, kept, and what its pixels say: how many colours, and the colour at points.
  async screenshot(file, at = []) {
    const png = await this.page.screenshot({ path: path.join(SHOTS, file) });
    return this.page.evaluate(async ([b64, points]) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const data = g.getImageData(0, 0, c.width, c.height).data;
      const colours = new Set();
      for (let i = 0; i < data.length; i += 4 * 7) colours.add((data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | data[i + 2] >> 4);
      const scale = img.width / window.innerWidth;
      const sample = points.map(([x, y]) => {
        const i = (Math.round(y * scale) * c.width + Math.round(x * scale)) * 4;
        return [data[i], data[i + 1], data[i + 2]];
      });
      return { width: img.width, height: img.height, colours: colours.size, sample };
    }, [png.toString('base64'), at]);
  }
}

for (const shape of SHAPES) {
  describe(`${shape.name} (${shape.viewport.width}x${shape.viewport.height} at ${shape.deviceScaleFactor}x)`, () => {
    let context;
    let game;

    before(async () => {
      context = await testContext({ ...shape, hasTouch: true, isMobile: true });
      game = await Game.open(context);
    });
    after(async () => context?.close());

    test('the page loads with no console error and draws the menu, sharp, with no quit cross', async () => {
      await game.waitScene('menu');
      await game.page.waitForTimeout(500);  // the menu's buttons have settled
      const canvas = await game.page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight], dpr: devicePixelRatio };
      });
      assert.deepEqual(canvas.css, [shape.viewport.width, shape.viewport.height]);
      assert.equal(canvas.width, shape.viewport.width * shape.deviceScaleFactor, 'drawn at the device pixel ratio');
      assert.equal(canvas.height, shape.viewport.height * shape.deviceScaleFactor);

      // Down the middle of the red capital-letters button, where the game says it is: red
      // around its white letters.
      const [x, y] = await game.where('Btn_Upper');
      const column = [-40, -30, -20, -10, 0, 10, 20, 30, 40].map((dy) => [x, y + dy]);
      const shot = await game.screenshot(`${shape.name}-menu.png`, column);
      assert.ok(shot.colours > 100, `the menu is drawn (${shot.colours} colours)`);
      const red = shot.sample.filter(([r, g, b]) => r > 120 && r > 2 * g && r > 2 * b);
      assert.ok(red.length >= 3, `the red button is where the game says: ${JSON.stringify(shot.sample)}`);
      assert.equal(await game.call('chalkdots_tap_point', ['string'], ['Btn_Quit']), '', 'no quit cross in a page');
      assert.deepEqual(game.errors, []);
    });

    test('the first tap unlocks sound and opens the capital letters; their voice comes after it', async () => {
      // Headless chromium lets sound start without a tap; a phone's browser holds it
      // suspended until one, as here.
      await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
      assert.equal(await game.audioState(), 'suspended');
      const before = game.events().length;
      await game.tap('Btn_Upper');
      await game.waitScene('Upper');
      await poll(game.page, () => Module.SDL2.audioContext.state === 'running', null, { timeout: 10000 });
      const opening = await game.waitEvent((e, i) => i >= before && e.event === 'sound' && e.clip === 'A', 'voice for A');
      const scene = game.events().find((e) => e.event === 'scene' && e.name === 'Upper');
      assert.ok(opening.t >= scene.t, 'the voice starts with the scene, after the tap');
      const clicks = game.events().slice(before).filter((e) => e.event === 'sound' && e.clip === 'button_click');
      assert.equal(clicks.length, 1, 'one press, read once (as touch, not also as a mouse)');
    });

    test('a drag along the first stroke of A reaches its dots', async () => {
      await poll(game.page, () => Module.ccall('chalkdots_snapshot', 'string', [], []).includes('"Dot(Clone)"'),
                                      null, { timeout: 20000 });
      await game.page.waitForTimeout(300);
      const dots = (await game.objects()).filter((o) => o.name === 'Dot(Clone)');
      assert.ok(dots.length >= 2, 'the first stroke has its dots');
      const points = [];
      for (const d of dots) points.push(await game.pagePoint(d.position));
      const before = game.events().length;
      await game.drag(points);
      const reached = () => game.events().slice(before).filter((e) => e.event === 'clone' && /^Line_L0_D\d+$/.test(e.name));
      await poll(game.page, () => true);
      for (let i = 0; i < 50 && reached().length < dots.length - 1; ++i) await game.page.waitForTimeout(100);
      assert.equal(reached().length, dots.length - 1, 'a line to every dot of the stroke');
      assert.ok(game.events().slice(before).some((e) => e.event === 'sound' && e.clip === 'dot_click'));
      await game.screenshot(`${shape.name}-traced.png`);
    });

    test('a phonic picture speaks when tapped', async () => {
      await poll(game.page, () => Module.ccall('chalkdots_tap_point', 'string', ['string'], ['Phonic_1']) !== '',
                                      null, { timeout: 20000 });
      await game.page.waitForTimeout(1500);  // the pictures have popped in
      const before = game.events().length;
      await game.tap('Phonic_1');
      await game.waitEvent((e, i) => i >= before && e.event === 'sound' && e.source === 'Phonic_1' && e.clip !== 'pop_in',
                           'sound of the tapped picture');
    });

    test('the house goes back to the menu', async () => {
      await game.tap('Home');
      await game.waitScene('menu');
    });

    test('a setting written in the page is there after a reload', async () => {
      await game.tap('Btn_AlphabetsModule');
      await game.waitScene('AlphabetsModule');
      await game.page.waitForTimeout(1000);
      const music = async () => (await game.objects()).find((o) => o.name === 'Btn_Music').sprite;
      const was = await music();
      const saved = game.page.evaluate(() => new Promise((resolve) => {
      Module.chalkdotsSettingsSaved = resolve;
      setTimeout(() => resolve('no answer in 10 s'), 10000);
    }));
      await game.tap('Btn_Music');
      assert.equal(await saved, true, 'kept in IndexedDB');
      const now = await music();
      assert.notEqual(now, was, 'the switch turned');

      await game.load();
      await game.waitScene('menu');
      await game.page.waitForTimeout(500);
      await game.tap('Btn_AlphabetsModule');
      await game.waitScene('AlphabetsModule');
      await game.page.waitForTimeout(1000);
      assert.equal(await music(), now, 'the music switch as it was left');
      await game.screenshot(`${shape.name}-match.png`);
    });

    test('the progress file beside the settings is read in and kept by the next save', async () => {
      // Entries as the game stores them. Those there before the page loads are read into the
      // game's /settings and put back whole at the next save; one put in behind the game's
      // back is not among its files, and the save (a mirror of /settings) drops it.
      const FILES = ['/settings/progress.json', '/settings/progress.json.bad', '/settings/progress.json.newer'];
      const db = (put) => game.page.evaluate(([keys, files]) => new Promise((resolve, reject) => {
        const open = indexedDB.open('/settings');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const transaction = open.result.transaction('FILE_DATA', 'readwrite');
          const store = transaction.objectStore('FILE_DATA');
          const out = {};
          for (const key of keys) store.put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(key + ' kept') }, key);
          for (const key of files) {
            const get = store.get(key);
            get.onsuccess = () => { out[key] = get.result ? new TextDecoder().decode(get.result.contents) : null; };
          }
          transaction.oncomplete = () => { open.result.close(); resolve(out); };
          transaction.onabort = () => reject(transaction.error);
        };
      }), [put, FILES]);
      await db(FILES.slice(0, 2));
      await game.load();
      await game.waitScene('menu');
      await db(FILES.slice(2));
      await game.tap('Btn_AlphabetsModule');
      await game.waitScene('AlphabetsModule');
      await game.page.waitForTimeout(1000);
      const saved = game.page.evaluate(() => new Promise((resolve) => {
        Module.chalkdotsSettingsSaved = resolve;
        setTimeout(() => resolve('no answer in 10 s'), 10000);
      }));
      await game.tap('Btn_Music');
      assert.equal(await saved, true);
      const after = await db([]);
      assert.equal(after['/settings/progress.json'], '/settings/progress.json kept', 'read in at the start, written back whole');
      assert.equal(after['/settings/progress.json.bad'], '/settings/progress.json.bad kept');
      assert.equal(after['/settings/progress.json.newer'], null, 'not a file of the game');
      await game.tap('Btn_Music');  // the switch as it was
    });

    test('after the first visit the game plays with the network off', async () => {
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await poll(game.page, () => !!navigator.serviceWorker.controller, null, { timeout: 20000 });
      await context.setOffline(true);
      try {
        await game.load('?events');
        await game.waitScene('menu');
        await game.page.waitForTimeout(500);
        await game.tap('Btn_Numbers');
        await game.waitScene('Numbers');
        await game.screenshot(`${shape.name}-offline.png`);
      } finally {
        await context.setOffline(false);
      }
      assert.deepEqual(game.errors, []);
    });
  });
}

describe('a phone turned to portrait and a window resized', () => {
  test('the canvas follows, sharp, the menu is laid out again, and a tap still opens the letters', async () => {
    const context = await testContext({ ...SHAPES[0], hasTouch: true, isMobile: true, serviceWorkers: 'block' });
    try {
      const game = await Game.open(context);
      await game.waitScene('menu');
      const before = await game.where('Btn_Upper');
      for (const viewport of [{ width: 390, height: 844 }, { width: 700, height: 500 }]) {
        await game.page.setViewportSize(viewport);
        const [w, h] = [viewport.width * SHAPES[0].deviceScaleFactor, viewport.height * SHAPES[0].deviceScaleFactor];
        await poll(game.page, ([cw, ch]) => {
          const c = document.getElementById('canvas');
          return c.width === cw && c.height === ch;
        }, [w, h], { timeout: 10000 });
        await poll(game.page, (old) => {
          const at = Module.ccall('chalkdots_tap_point', 'string', ['string'], ['Btn_Upper']);
          return at !== '' && at !== old;
        }, before.join(' '), { timeout: 10000 });
        const [x, y] = await game.where('Btn_Upper');
        assert.ok(x > 0 && x < viewport.width && y > 0 && y < viewport.height, `the button is on the page at ${x}, ${y}`);
        const column = [-30, -20, -10, 0, 10, 20, 30].map((dy) => [x, y + dy]);
        const shot = await game.screenshot(`turned-${viewport.width}x${viewport.height}.png`, column);
        assert.equal(shot.width, w, 'the screenshot is at the device pixel ratio');
        const red = shot.sample.filter(([r, g, b]) => r > 120 && r > 2 * g && r > 2 * b);
        assert.ok(red.length >= 3, `the red button is drawn where the game says: ${JSON.stringify(shot.sample)}`);
      }
      await game.tap('Btn_Upper');
      await game.waitScene('Upper');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('a mouse (a desktop browser, no touch)', () => {
  test('a click opens the capital letters, once', async () => {
    const context = await testContext({ viewport: { width: 1280, height: 720 } });
    try {
      const game = await Game.open(context);
      await game.waitScene('menu');
      await game.page.waitForTimeout(500);
      assert.equal(await game.page.evaluate(() => matchMedia('(pointer: coarse)').matches), false);
      const before = game.events().length;
      const [x, y] = await game.where('Btn_Upper');
      await game.page.mouse.click(x, y);
      await game.waitScene('Upper');
      const clicks = game.events().slice(before).filter((e) => e.event === 'sound' && e.clip === 'button_click');
      assert.equal(clicks.length, 1);
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

// A grown-up names a child on a desktop browser: the page's own keys with the mouse, the
// keyboard's typing (Backspace, Enter) through SDL's text input, kept across a reload.
describe('a child\'s name', () => {
  test('typed with the corner\'s keys and a keyboard, logged without the name, there after a reload', async () => {
    const context = await testContext({ viewport: { width: 1280, height: 720 } });
    try {
      const game = await Game.open(context);
      const click = async (name) => {
        const [x, y] = await game.place(name);
        await game.page.mouse.click(x, y);
        await game.page.waitForTimeout(150);
      };
      const words = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
      const toKeepPage = async () => {
        await game.waitScene('menu');
        await game.page.waitForTimeout(500);
        await click('Btn_GrownUps');
        await game.place('Key_1');
        const question = (await game.objects()).find((o) => o.name === 'Question').text;
        const [, a, b] = /what is (\w+) plus (\w+)/.exec(question);
        const sum = String(words.indexOf(a) + words.indexOf(b));
        await click(`Key_${sum[0]}`);
        await click(`Key_${sum[1]}`);
        await game.waitScene('GrownUps');
        await click('Btn_Keep');
      };
      const childWords = async () => (await game.objects()).find((o) => /Child_1\/Text$/.test(o.path)).text;
      await toKeepPage();
      assert.equal(await childWords(), 'Child 1 (playing)');
      await click('Btn_Name_1');
      await click('Key_I');
      await game.page.keyboard.type('dx');
      await game.page.keyboard.press('Backspace');
      await game.page.keyboard.type('a');
      await game.page.waitForTimeout(150);
      assert.equal((await game.objects()).find((o) => o.name === 'NameField').text, 'Ida_');
      await game.page.keyboard.press('Enter');
      await game.page.waitForTimeout(150);
      assert.equal(await childWords(), 'Ida (playing)');
      const named = await game.waitEvent((e) => e.event === 'name', 'name event');
      assert.deepEqual(Object.keys(named).sort(), ['child', 'event', 'frame', 't']);
      assert.equal(named.child, 1);
      assert.ok(!game.lines.some((l) => l.startsWith('{"t":') && !l.includes('"snapshot"') && l.includes('Ida')),
                'the log never holds the name');
      await game.page.waitForTimeout(1500);  // the store's copy to IndexedDB

      await game.load();
      await toKeepPage();
      assert.equal(await childWords(), 'Ida (playing)', 'kept on the device');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

// What private modes and full disks do to IndexedDB, put in the page before its own
// scripts. The mode is read from localStorage (a storage of its own), so that one context
// can have IndexedDB refuse for some loads and come back for the next:
//   throws  indexedDB.open throws (some private modes)
//   fails   the open request ends in an error event (others)
//   absent  no indexedDB at all
//   slow    the open answers only after the game has given up waiting for it (4 s)
//   full    reading works, every write is aborted with a quota error
function refuseStorage() {
  const mode = localStorage.getItem('chalkdots-test-storage');
  if (!mode) return;
  const refusal = (name) => new DOMException('refused for the test', name);
  if (mode === 'absent') {
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    return;
  }
  if (mode === 'full') {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      const transaction = this.transaction;
      Object.defineProperty(transaction, 'error', { value: refusal('QuotaExceededError') });
      transaction.abort();
      return request;
    };
    return;
  }
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (...args) {
    if (mode === 'throws') throw refusal('InvalidStateError');
    const request = { readyState: 'pending', result: undefined, error: null, transaction: null };
    const event = () => ({ target: request, preventDefault() {}, stopPropagation() {} });
    if (mode === 'fails') {
      setTimeout(() => {
        request.readyState = 'done';
        request.error = refusal('UnknownError');
        if (request.onerror) request.onerror(event());
      });
    } else if (mode === 'slow') {
      setTimeout(() => {
        const real = open.apply(indexedDB, args);
        for (const type of ['upgradeneeded', 'success', 'error']) {
          real.addEventListener(type, () => {
            Object.assign(request, { readyState: real.readyState, error: real.error, transaction: real.transaction });
            if (type !== 'error') request.result = real.result;
            if (request['on' + type]) request['on' + type](event());
            if (type === 'success') window.chalkdotsTestLateOpen = true;
          });
        }
      }, 5000);
    }
    return request;
  };
}

describe('a storage that refuses writes: the game plays on the defaults', () => {
  let context;
  let game;
  let fresh;  // the music switch on a first visit
  let kept;   // and as it was left, stored, before the storage refused

  before(async () => {
    context = await testContext({ ...SHAPES[0], hasTouch: true, isMobile: true, serviceWorkers: 'block' });
    await context.addInitScript(refuseStorage);
    game = await Game.open(context);
  });
  after(async () => context?.close());

  const storage = (mode) => game.page.evaluate((m) => (m ? localStorage.setItem('chalkdots-test-storage', m)
                                                          : localStorage.removeItem('chalkdots-test-storage')), mode);
  const frames = (n) => game.page.evaluate((k) => new Promise((resolve) => {
    const next = () => (k-- > 0 ? requestAnimationFrame(next) : resolve());
    next();
  }), n);
  const toMatch = async () => {
    await game.waitScene('menu');
    await game.tap('Btn_AlphabetsModule');
    await game.waitScene('AlphabetsModule');
    await frames(3);  // the switch shows the stored setting from the scene's first frame
  };
  const music = async () => (await game.objects()).find((o) => o.name === 'Btn_Music').sprite;
  // Turns the switch; what the page said of keeping it (true: in IndexedDB).
  const turnMusic = async () => {
    const saved = game.page.evaluate(() => new Promise((resolve) => {
      Module.chalkdotsSettingsSaved = resolve;
      setTimeout(() => resolve('no answer in 10 s'), 10000);
    }));
    const was = await music();
    await game.tap('Btn_Music');
    const answer = await saved;
    assert.notEqual(await music(), was, 'the switch turned');
    return answer;
  };
  // The settings file as IndexedDB holds it; and a line added to it, as a setting of
  // another part of the game would be, which no write of the defaults would keep.
  const inStore = (change) => game.page.evaluate((add) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/settings');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const get = store.get('/settings/settings.txt');
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        const entry = get.result;
        const text = entry ? new TextDecoder().decode(entry.contents) : null;
        if (add) store.put({ ...entry, timestamp: new Date(), contents: new TextEncoder().encode(text + add) }, '/settings/settings.txt');
        store.transaction.oncomplete = () => { open.result.close(); resolve(text); };
      };
    };
  }), change);
  const stored = () => inStore('');
  const WHOLE = /^([A-Za-z0-9_.-]+=-?\d+\n)+$/;

  const LIMIT = { timeout: 60000 };

  test('a setting is kept while the storage works', LIMIT, async () => {
    await toMatch();
    fresh = await music();
    assert.equal(await turnMusic(), true);
    kept = await music();
    assert.match(await inStore('TestMarker=7\n'), WHOLE);
  });

  for (const mode of ['throws', 'fails', 'absent', 'slow']) {
    test(`storage that ${mode === 'absent' ? 'is not there' : mode === 'slow' ? 'answers too late' : 'refuses to open (' + mode + ')'}: the defaults, a warning, and play`, LIMIT, async () => {
      await storage(mode);
      const from = game.lines.length;
      await game.load();
      await game.waitScene('menu');
      const warnings = game.lines.slice(from).filter((l) => /^chalkdots: .*plays on the defaults/.test(l));
      assert.equal(warnings.length, 1, `one warning: ${JSON.stringify(game.lines.slice(from).filter((l) => !l.startsWith('{')))}`);
      const shot = await game.screenshot(`storage-${mode}-menu.png`);
      assert.ok(shot.colours > 100, `the menu is drawn (${shot.colours} colours)`);

      await game.tap('Btn_Upper');
      await game.waitScene('Upper');
      await game.tap('Home');
      await toMatch();
      assert.equal(await music(), fresh, 'the music switch as on a first visit');
      if (mode === 'slow') await poll(game.page, () => window.chalkdotsTestLateOpen === true, null, { timeout: 20000 });
      assert.equal(await turnMusic(), false, 'not kept');
      await game.tap('Btn_Home');
      await game.waitScene('menu');
      assert.deepEqual(game.errors, []);
    });
  }

  test('a full storage: the setting is read, a change is not kept, with a warning, and play goes on', LIMIT, async () => {
    await storage('full');
    const from = game.lines.length;
    await game.load();
    await toMatch();
    assert.equal(await music(), kept, 'read as stored');
    assert.equal(await turnMusic(), false);
    const warnings = game.lines.slice(from).filter((l) => /^chalkdots: the settings were not kept/.test(l));
    assert.equal(warnings.length, 1, 'one warning');
    assert.match(warnings[0], /QuotaExceededError/);
    assert.equal(await turnMusic(), false, 'a second change is not kept either');
    await game.tap('Btn_Home');
    await game.waitScene('menu');
    await game.tap('Btn_Upper');
    await game.waitScene('Upper');
    assert.deepEqual(game.errors, []);
  });

  test('when the storage comes back, the settings are as they were last kept, and are kept again', LIMIT, async () => {
    await storage('');
    const from = game.lines.length;
    await game.load();
    await toMatch();
    assert.equal(await music(), kept, 'what was kept before the storage refused');
    assert.deepEqual(game.lines.slice(from).filter((l) => /settings/.test(l) && !l.startsWith('{')), [], 'no warning');
    const text = await stored();
    assert.match(text, WHOLE, 'the stored file is whole');
    assert.match(text, /^TestMarker=7$/m, 'and has every setting it had');
    assert.equal(await turnMusic(), true);
    assert.deepEqual(game.errors, []);
  });

  test('a stored entry that is no file: a warning, the defaults, and the next change is kept whole', LIMIT, async () => {
    await game.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/settings');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const transaction = open.result.transaction('FILE_DATA', 'readwrite');
        transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: 'Music=1' }, '/settings/settings.txt');
        transaction.oncomplete = () => { open.result.close(); resolve(); };
        transaction.onabort = () => reject(transaction.error);
      };
    }));
    const from = game.lines.length;
    await game.load();
    await toMatch();
    assert.equal(game.lines.slice(from).filter((l) => /^chalkdots: the saved settings are not a file/.test(l)).length, 1);
    assert.equal(await music(), fresh, 'the defaults');
    assert.equal(await turnMusic(), true, 'kept');
    assert.match(await stored(), WHOLE);
    assert.deepEqual(game.errors, []);
  });
});

describe('installable', () => {
  test('Chromium finds nothing against putting the page on the home screen', async () => {
    // Not in a throwaway context: Chromium installs nothing from those.
    const profile = fs.mkdtempSync(path.join(path.dirname(SITE), 'profile-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium', ...SHAPES[1], hasTouch: true, isMobile: true,
      args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
    try {
      const page = context.pages()[0] || await context.newPage();
      await page.goto(base);
      await poll(page, () => document.getElementById('message').hidden && Module.calledRun, null, { timeout: 30000 });
      await page.evaluate(() => navigator.serviceWorker.ready);
      const cdp = await context.newCDPSession(page);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    } finally {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });
});

describe('a new upload', () => {
  // The next build, made by the site build as `make web` makes one: the same program with
  // a line more in its script, and a file more in each package.
  function nextBuild(out) {
    const work = fs.mkdtempSync(path.join(path.dirname(SITE), 'next-'));
    try {
      const program = path.join(work, 'program');
      fs.mkdirSync(program);
      for (const f of ['chalkdots.js', 'chalkdots.wasm']) fs.copyFileSync(path.join(SITE, siteFile(SITE, f)), path.join(program, f));
      fs.appendFileSync(path.join(program, 'chalkdots.js'), '\n// the next build\n');
      const assets = path.join(work, 'assets');
      fs.cpSync(path.join(root, 'assets'), assets, { recursive: true });
      for (const f of ['data/next-build.bin', 'sounds/next-build.bin']) fs.writeFileSync(path.join(assets, f), 'the next build');
      const cache = path.join(path.dirname(SITE), 'optimised-pictures');  // make web's: no picture optimised again
      execFileSync('node', [path.join(root, 'web/build-site.mjs'), '--out', out, '--program', program, '--assets', assets,
                            '--web', path.join(root, 'web'), ...(fs.existsSync(cache) ? ['--cache', cache] : [])], { stdio: 'pipe' });
    } finally {
      fs.rmSync(work, { recursive: true, force: true });
    }
  }
  // The packages a page of the site names: { menu: file, game: file }.
  const packagesOf = (dir) => Object.fromEntries(['menu', 'game'].map((p) => [p, siteFile(dir, `${p}.pack`)]));
  const sha = (file) => createHash('sha256').update(fs.readFileSync(file)).digest('hex');

  test('replaces the offline copy whole: each page is of one build, and one of the old build never gets the new one\'s files',
       { timeout: 120000 }, async () => {
    const site = fs.mkdtempSync(path.join(path.dirname(SITE), 'upload-'));
    const next = fs.mkdtempSync(path.join(path.dirname(SITE), 'upload-next-'));
    const other = await serve(site);
    const url = `http://127.0.0.1:${other.address().port}/`;
    const context = await testContext();
    try {
      fs.cpSync(SITE, site, { recursive: true });
      // Each package a page got, as the program's own fetch saw it. A page opened with
      // ?hold asks for its game package only when the test lets it (window.release).
      await context.addInitScript(() => {
        const fetch = window.fetch;
        const held = location.search.includes('hold') ? new Promise((resolve) => { window.release = resolve; }) : null;
        window.packs = {};
        window.controllerChanges = 0;
        navigator.serviceWorker.addEventListener('controllerchange', () => { window.controllerChanges += 1; });
        window.fetch = async (...args) => {
          const name = String(args[0].url || args[0]).split('/').pop();
          if (held && /^game\./.test(name)) {
            window.heldFor = name;
            await held;
          }
          const response = await fetch(...args);
          if (name.endsWith('.pack')) {
            const bytes = response.ok ? await response.clone().arrayBuffer() : new ArrayBuffer(0);
            const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
            window.packs[name] = { status: response.status, sha: Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('') };
          }
          return response;
        };
      });
      const open = async (query = '') => {
        const page = await context.newPage();
        page.errors = [];
        page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
        await page.goto(url + query);
        return page;
      };
      const loaded = async (page) => {
        await poll(page, () => document.getElementById('message').hidden && Module.calledRun &&
                                         Module.chalkdotsPackageReady('game'), null, { timeout: 30000 });
        return page.evaluate(() => Object.keys(window.packs).sort());
      };
      const names = (packages) => Object.values(packages).sort();
      const caches = (page) => page.evaluate(() => caches.keys());

      const first = packagesOf(site);
      const page = await open();
      assert.deepEqual(await loaded(page), names(first));
      await page.evaluate(() => navigator.serviceWorker.ready);
      await poll(page, () => !!navigator.serviceWorker.controller, null, { timeout: 20000 });
      const [firstCache] = await caches(page);

      // Two more pages of the first build, from its offline copy, each with its game package
      // not asked for yet.
      const held = [];
      for (let i = 0; i < 2; ++i) {
        const p = await open('?hold');
        await poll(p, () => !!window.heldFor && !!navigator.serviceWorker.controller, null, { timeout: 30000 });
        assert.equal(await p.evaluate(() => window.heldFor), first.game);
        held.push(p);
      }

      // The upload: the next build's files in place of the first's, all newer than them
      // (past the server's one-second dates); this host keeps the first game package for now.
      nextBuild(next);
      const second = packagesOf(next);
      for (const k of ['menu', 'game']) assert.notEqual(second[k], first[k], `the ${k} package of the next build has another name`);
      const firstGame = sha(path.join(site, first.game));
      for (const f of fs.readdirSync(site)) if (f !== first.game) fs.rmSync(path.join(site, f), { recursive: true });
      fs.cpSync(next, site, { recursive: true });
      const later = new Date(Date.now() + 5000);
      for (const f of fs.readdirSync(site)) fs.utimesSync(path.join(site, f), later, later);

      // A load after the upload is of the build the page started with; its navigation lets
      // the new worker in, which takes every page over once its copy is whole and then
      // drops the old copy.
      await page.reload();
      assert.deepEqual(await loaded(page), names(first), 'the load after the upload is of the build it started with');
      const secondCache = await page.evaluate(async (old) => {
        for (;;) {
          const names = await caches.keys();
          if (names.length === 1 && names[0] !== old) return names[0];
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
      }, firstCache);
      for (const p of held) await poll(p, () => window.controllerChanges > 0, null, { timeout: 20000 });

      // Now the held pages ask. The first gets its own build's package from the host that
      // still has it, and plays.
      await held[0].evaluate(() => window.release());
      await loaded(held[0]);
      assert.deepEqual(await held[0].evaluate(() => window.packs[Object.keys(window.packs).find((n) => n.startsWith('game.'))]),
                       { status: 200, sha: firstGame }, 'the page of the first build got its own game package');
      assert.deepEqual(held[0].errors, []);
      // The second, once the host has only the next build: a clear message, no package of
      // the next build.
      fs.rmSync(path.join(site, first.game));
      await held[1].evaluate(() => window.release());
      await poll(held[1], () => /could not be loaded/.test(document.getElementById('message').textContent) &&
                                          !document.getElementById('message').hidden, null, { timeout: 20000 });
      const message = await held[1].textContent('#message');
      assert.match(message, new RegExp(`${first.game.replace(/\./g, '\\.')} is missing \\(404\\)`));
      assert.match(message, /A new version of the game has come in: reload the page/);
      assert.equal(await held[1].evaluate(() => Module.chalkdotsPackageReady('game')), false);
      assert.deepEqual(Object.keys(await held[1].evaluate(() => window.packs)).sort(), [first.game, first.menu].sort(),
                       'it asked for nothing of the next build');

      // The next load, of any page, is of the new build, whole.
      const errorsBefore = held[1].errors.length;
      await held[1].goto(url);
      assert.deepEqual(await loaded(held[1]), names(second), 'the next load is of the new build, whole');
      for (const [name, got] of Object.entries(await held[1].evaluate(() => window.packs)))
        assert.equal(got.sha, sha(path.join(site, name)), `${name} as uploaded`);
      assert.deepEqual(await caches(held[1]), [secondCache], `the copy of ${firstCache} is gone`);
      assert.deepEqual([...page.errors, ...held[1].errors.slice(errorsBefore)], []);
    } finally {
      await context.close();
      other.close();
      fs.rmSync(site, { recursive: true, force: true });
      fs.rmSync(next, { recursive: true, force: true });
    }
  });
});

describe('before the rest of the game has come in', () => {
  // The menu comes with a cut of the font (its own letters only), its big pictures at half
  // their size and none of the other scenes' pictures; here the rest is held back until the
  // test lets it through.
  test('the menu is drawn with its texts and its gate, a tap waits for the rest, and the whole font draws them the same', async () => {
    const context = await testContext({ serviceWorkers: 'block', ...PHONE_SHAPE });
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    let asked = false;
    await context.route(/\/game\.[0-9a-f]{12}\.pack$/, async (route) => {
      asked = true;
      await held;
      await route.continue();
    });
    try {
      const game = await Game.open(context);
      await game.waitScene('menu');
      await game.page.waitForTimeout(700);  // the menu's buttons have settled
      assert.ok(asked, 'the rest was asked for once the menu was up');
      assert.equal(await game.page.evaluate(() => Module.chalkdotsPackageReady('game')), false);

      // The grown-ups' caption, drawn in the menu's cut of the font: dark letters on the key.
      const [x, y] = await game.where('Btn_GrownUps');
      const clip = { x: x - 45, y: y - 16, width: 90, height: 32 };
      const caption = async () => decodePng(await game.page.screenshot({ clip })).rgba;
      const before = await caption();
      // A cloud's edge on the background, drawn from its half-size stand-in for now.
      const cloud = { x: 40, y: 52, width: 120, height: 70 };
      const softCloud = decodePng(await game.page.screenshot({ clip: cloud })).rgba;
      let dark = 0;
      for (let i = 0; i < before.length; i += 4) if (before[i] < 110 && before[i + 1] < 110) ++dark;
      assert.ok(dark > 40, `the caption's letters are drawn (${dark} dark pixels)`);

      // The gate's sum in words and its keys, then closed again.
      await game.tap('Btn_Rate');
      await poll(game.page, () => /"Key_7"/.test(Module.ccall('chalkdots_snapshot', 'string', [], [])), null);
      await game.page.waitForTimeout(300);
      await game.tap('Btn_CloseGate');
      await poll(game.page, () => !/"Key_7"/.test(Module.ccall('chalkdots_snapshot', 'string', [], [])), null);

      // A big button waits, saying so, and does not leave the menu.
      await game.tap('Btn_Upper');
      await poll(game.page, () => /"LoadingText"/.test(Module.ccall('chalkdots_snapshot', 'string', [], [])), null);
      await game.page.waitForTimeout(500);
      assert.equal(await game.scene(), 'menu');

      release();
      await game.waitScene('Upper');
      await poll(game.page, () => Module.ccall('chalkdots_snapshot', 'string', [], []).includes('"Dot(Clone)"'), null);
      await game.tap('Home');
      await game.waitScene('menu');
      await game.page.waitForTimeout(700);
      assert.deepEqual(await caption(), before, 'the whole font draws the caption as its cut did');
      assert.notDeepEqual(decodePng(await game.page.screenshot({ clip: cloud })).rgba, softCloud,
                          'the whole background took the place of its stand-in');
      const unloaded = game.lines.filter((l) => /cannot (load picture|open font)|not found|missing/.test(l));
      assert.deepEqual(unloaded, [], 'nothing the menu showed was missing');
      assert.deepEqual(game.errors, []);
    } finally {
      release();
      await context.close();
    }
  });
});

describe('the compressed asset packages', () => {
  test('a browser without DecompressionStream inflates them with inflate.js', async () => {
    const context = await testContext({ serviceWorkers: 'block', viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
    try {
      await context.addInitScript(() => { delete window.DecompressionStream; });
      const game = await Game.open(context);
      assert.equal(await game.page.evaluate(() => typeof DecompressionStream), 'undefined');
      assert.equal(await game.page.evaluate(() => typeof pako), 'object', 'inflate.js was loaded');
      await game.waitScene('menu');
      await game.page.waitForTimeout(500);
      await game.tap('Btn_Upper');
      await game.waitScene('Upper');
      await poll(game.page, () => Module.chalkdotsPackageReady('game') &&
                                             Module.ccall('chalkdots_snapshot', 'string', [], []).includes('"Dot(Clone)"'),
                                      null, { timeout: 30000 });
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });

  test('a package cut short says so on the page', async () => {
    const broken = fs.mkdtempSync(path.join(path.dirname(SITE), 'broken-'));
    try {
      for (const f of fs.readdirSync(SITE)) if (fs.statSync(path.join(SITE, f)).isFile()) fs.copyFileSync(path.join(SITE, f), path.join(broken, f));
      const file = siteFile(SITE, 'menu.pack');
      const menu = fs.readFileSync(path.join(SITE, file));
      fs.writeFileSync(path.join(broken, file), menu.subarray(0, menu.length >> 1));
      const other = await serve(broken);
      const context = await testContext({ serviceWorkers: 'block' });
      try {
        const page = await context.newPage();
        await page.goto(`http://127.0.0.1:${other.address().port}/`);
        await poll(page, () => /could not be loaded/.test(document.getElementById('message').textContent) &&
                                         !document.getElementById('message').hidden, null, { timeout: 20000 });
        assert.match(await page.textContent('#message'), /menu\.[0-9a-f]{12}\.pack is (damaged|cut short)/);
      } finally {
        await context.close();
        other.close();
      }
    } finally {
      fs.rmSync(broken, { recursive: true, force: true });
    }
  });
});

describe('a broken upload', () => {
  const CASES = [
    { what: 'without its asset packages', files: ['index.html', 'chalkdots.js', 'chalkdots.wasm'], said: /menu\.[0-9a-f]{12}\.pack is missing/ },
    { what: 'without its wasm', files: ['index.html', 'chalkdots.js', 'menu.pack', 'game.pack'], said: /could not be loaded \(.*wasm/ },
    { what: 'with a damaged wasm', files: ['index.html', 'chalkdots.js', 'menu.pack', 'game.pack'], damaged: 'chalkdots.wasm',
      said: /could not be loaded \(CompileError/ },
  ];
  const PAGE = ['page.css', 'page.js', 'site.js'];  // the page's own files, in every case
  for (const { what, files, damaged, said } of CASES) {
    test(`a site ${what} says so on the page`, async () => {
      const broken = fs.mkdtempSync(path.join(path.dirname(SITE), 'broken-'));
      try {
        for (const f of [...PAGE, ...files]) fs.copyFileSync(path.join(SITE, siteFile(SITE, f)), path.join(broken, siteFile(SITE, f)));
        if (damaged) fs.writeFileSync(path.join(broken, siteFile(SITE, damaged)), 'not found');
        const other = await serve(broken);
        const context = await testContext({ serviceWorkers: 'block' });
        try {
          const page = await context.newPage();
          await page.goto(`http://127.0.0.1:${other.address().port}/`);
          await poll(page, () => /could not be loaded/.test(document.getElementById('message').textContent) &&
                                           !document.getElementById('message').hidden, null, { timeout: 20000 });
          assert.match(await page.textContent('#message'), said);
        } finally {
          await context.close();
          other.close();
        }
      } finally {
        fs.rmSync(broken, { recursive: true, force: true });
      }
    });
  }
});

// ---- the canvas's pixels, sound's unlock, and what iPads and iPhones ask of a page

// The canvas's backing store and its laid-out size, and what the page says of the scale.
const canvasSize = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const r = c.getBoundingClientRect();
  return { width: c.width, height: c.height, css: [r.width, r.height], ratio: devicePixelRatio,
           scale: Module.chalkdotsDrawingScale ? Module.chalkdotsDrawingScale() : 'no scale hook' };
});

// How many colours each quarter of a screenshot has (a quarter left undrawn is the page's
// one colour, or the canvas's blank).
async function quarterColours(page, file) {
  const png = await page.screenshot({ path: path.join(SHOTS, file) });
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    [c.width, c.height] = [img.width, img.height];
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const out = [];
    for (const [qx, qy] of [[0, 0], [1, 0], [0, 1], [1, 1]]) {
      const [w, h] = [Math.floor(img.width / 2), Math.floor(img.height / 2)];
      const data = g.getImageData(qx * w, qy * h, w, h).data;
      const colours = new Set();
      for (let i = 0; i < data.length; i += 4 * 5) colours.add((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | data[i + 2] >> 3);
      out.push(colours.size);
    }
    return out;
  }, png.toString('base64'));
}

describe('a browser that refuses WebGL', () => {
  test('the 2D-canvas fall-back draws at the device pixel ratio, over the whole canvas, and plays', async () => {
    const context = await testContext({ ...SHAPES[1], hasTouch: true, isMobile: true, serviceWorkers: 'block' });
    try {
      await context.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return /webgl/i.test(type) ? null : getContext.call(this, type, ...rest);
        };
      });
      const game = await Game.open(context);
      await game.waitScene('menu');
      await game.page.waitForTimeout(800);
      assert.equal(await game.page.evaluate(() => !!(Module.SDL2 && Module.SDL2.ctx)), true, 'drawn through a 2D context');
      const size = await canvasSize(game.page);
      assert.deepEqual([size.width, size.height], [SHAPES[1].viewport.width * 2, SHAPES[1].viewport.height * 2]);
      const quarters = await quarterColours(game.page, 'no-webgl-menu.png');
      for (const [i, n] of quarters.entries()) assert.ok(n > 30, `quarter ${i} of the canvas is drawn (${quarters})`);
      await game.tap('Btn_Upper');
      await game.waitScene('Upper');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('the canvas\'s backing store', () => {
  test('is its laid-out size times the pixel ratio, to the nearest pixel, and follows a fractional layout', async () => {
    const context = await testContext({ viewport: { width: 900, height: 500 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
                                               serviceWorkers: 'block' });
    try {
      const game = await Game.open(context);
      await game.waitScene('menu');
      const CASES = [  // laid-out width x 3, and what SDL truncated it to before
        { css: 843.98, want: 2532 },  // 2531.94: a pixel short when truncated
        { css: 843.2, want: 2530 },   // 2529.6
        { css: 600.1, want: 1800 },   // 1800.3: nearest is down
        { css: 900, want: 2700 },
      ];
      for (const { css, want } of CASES) {
        await game.page.evaluate((w) => {
          document.getElementById('canvas').style.width = w + 'px';
          window.dispatchEvent(new Event('resize'));
        }, css);
        await poll(game.page, (w) => document.getElementById('canvas').width === w, want, { timeout: 5000 })
          .catch(() => {});
        const size = await canvasSize(game.page);
        assert.ok(Math.abs(size.css[0] - css) < 0.05, `laid out at ${css} (${size.css[0]})`);
        assert.equal(size.width, want, `${size.css[0]} CSS px at 3x`);
        assert.equal(size.height, 1500);
      }
      const [x, y] = await game.where('Btn_Upper');
      await game.page.touchscreen.tap(x, y);
      await game.waitScene('Upper');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });

  test('at a pinned drawing scale: the page parameter sets it, the hook reports it, nothing steps it', async () => {
    const context = await testContext({ ...SHAPES[0], hasTouch: true, isMobile: true, serviceWorkers: 'block' });
    try {
      const game = await Game.open(context, '?events&scale=0.5');
      await game.waitScene('menu');
      let size = await canvasSize(game.page);
      assert.deepEqual(size.scale, { scale: 0.5, pinned: true, auto: false, ratio: 3, width: 1266, height: 585 });
      assert.deepEqual([size.width, size.height], [1266, 585], '844 x 390 at 3 x 0.5');
      assert.equal(await game.page.evaluate(() => Module.chalkdotsSetDrawingScale(1)), false, 'pinned');
      await game.tap('Btn_Upper');
      await game.waitScene('Upper');
      const quarters = await quarterColours(game.page, 'half-scale-upper.png');
      for (const [i, n] of quarters.entries()) assert.ok(n > 10, `quarter ${i} drawn at half scale (${quarters})`);

      // Unpinned, a lower scale takes effect at once; an unreadable parameter is the default,
      // full scale stepping with the frame rate (still at full scale in its first seconds).
      const QUERIES = [  // the query, warned, stepping
        ['?events&scale=auto', false, true], ['?events&scale=2', true, true], ['?events&scale=x', true, true],
        ['?events&scale=', true, true], ['?events&scale=off', false, false], ['?events', false, false]];
      for (const [query, warned, stepping] of QUERIES) {
        const from = game.lines.length;
        await game.load(query);
        size = await canvasSize(game.page);
        assert.deepEqual([size.width, size.scale.scale, size.scale.pinned, size.scale.auto], [2532, 1, false, stepping], query);
        assert.equal(game.lines.slice(from).some((l) => /^chalkdots: the page parameter scale=/.test(l)), warned, query);
      }
      assert.equal(await game.page.evaluate(() => Module.chalkdotsSetDrawingScale(0.75)), true);
      await poll(game.page, () => document.getElementById('canvas').width === 1899, null, { timeout: 5000 });
      assert.equal(await game.page.evaluate(() => Module.chalkdotsSetDrawingScale(0)), false, 'no scale');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

// A phone's browser holds sound until the player gives the page an activation, and honours
// resume() only in the handler of the input that gave it. Headless Chromium lets any page
// play, and takes a finger's first touch as an activation already; the page gets the
// stricter rule of iOS and Gecko here: every AudioContext starts suspended, and resume()
// is refused unless an input that gives activation by the HTML standard (keydown,
// mousedown, a mouse's pointerdown, a finger's pointerup, touchend) came in the last second.
// touchstart is none of them. No resume() outside such an input is tried at all. window.resumeWithoutInput lets resume() through (a browser
// that lets a page which played before resume on its return).
function holdSoundUntilActivation() {
  const Real = window.AudioContext;
  const resume = Real.prototype.resume;
  let activated = -Infinity;
  const gives = (e) => e.type === 'keydown' || e.type === 'mousedown' || e.type === 'touchend' ||
                       (e.type === 'pointerdown' && e.pointerType === 'mouse') || (e.type === 'pointerup' && e.pointerType !== 'mouse');
  for (const type of ['keydown', 'mousedown', 'pointerdown', 'pointerup', 'touchend'])
    window.addEventListener(type, (e) => { if (gives(e)) activated = performance.now(); }, true);
  window.soundResumes = { refused: [], allowed: [] };
  window.resumeWithoutInput = false;
  // As the Web Audio standard has it, a resume() that is not allowed waits (its promise
  // settles once the context does start).
  const waiting = [];
  Real.prototype.resume = function () {
    const during = window.event ? window.event.type : 'no input';
    if (!window.resumeWithoutInput && performance.now() - activated > 1000) {
      window.soundResumes.refused.push(during);
      return new Promise((resolve) => waiting.push(resolve));
    }
    window.soundResumes.allowed.push(during);
    return resume.call(this).then(() => { while (waiting.length) waiting.shift()(); });
  };
  window.AudioContext = function (...args) {
    const ctx = new Real(...args);
    ctx.suspend();
    return ctx;
  };
  window.AudioContext.prototype = Real.prototype;
  window.mouseEvents = [];
  for (const type of ['mousedown', 'mouseup', 'click']) window.addEventListener(type, () => window.mouseEvents.push(type), true);
}

describe('sound on a touch-only device', () => {
  test('the first tap, touch alone with no mouse events after it, unlocks sound, and nothing to hear is lost', async () => {
    const context = await testContext({ ...SHAPES[0], hasTouch: true, isMobile: true, serviceWorkers: 'block' });
    try {
      await context.addInitScript(holdSoundUntilActivation);
      const game = await Game.open(context);
      await game.waitScene('menu');
      await poll(game.page, () => !!(Module.SDL2 && Module.SDL2.audioContext), null, { timeout: 10000 });
      await game.page.waitForTimeout(500);
      assert.equal(await game.audioState(), 'suspended', 'held until a tap');
      const before = game.events().length;
      const [x, y] = await game.where('Btn_Upper');
      const cdp = await context.newCDPSession(game.page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      await game.page.waitForTimeout(60);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await cdp.detach();
      await game.waitScene('Upper');
      await poll(game.page, () => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 })
        .catch(() => {});
      assert.deepEqual(await game.page.evaluate(() => window.mouseEvents), [], 'touch alone');
      const resumes = await game.page.evaluate(() => window.soundResumes);
      assert.equal(await game.audioState(), 'running', `unlocked by the tap (${JSON.stringify(resumes)})`);
      assert.deepEqual(resumes.refused, [], 'no resume() tried outside an input that gives activation');
      // The voice the scene starts with is heard: the context's clock runs on, and the
      // mixer plays it out.
      await game.waitEvent((e, i) => i >= before && e.event === 'sound' && e.clip === 'A', 'voice for A');
      const clock = await game.page.evaluate(async () => {
        const c = Module.SDL2.audioContext;
        const t0 = c.currentTime;
        await new Promise((r) => setTimeout(r, 400));
        return c.currentTime - t0;
      });
      assert.ok(clock > 0.2, `the sound clock runs (${clock} s in 0.4 s)`);
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });

  test('a page back from the background has its sound running again without a tap', async () => {
    const context = await testContext({ ...SHAPES[0], hasTouch: true, isMobile: true, serviceWorkers: 'block' });
    try {
      await context.addInitScript(holdSoundUntilActivation);
      const game = await Game.open(context);
      await game.waitScene('menu');
      await game.tap('Btn_Upper');
      await game.waitScene('Upper');
      await poll(game.page, () => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
      // What a phone's browser does to a page put in the background: its sound stopped, and
      // the page hidden, then shown again.
      const state = await game.page.evaluate(async () => {
        await Module.SDL2.audioContext.suspend();
        let hidden = true;
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
        document.dispatchEvent(new Event('visibilitychange'));
        hidden = false;
        window.resumeWithoutInput = true;
        document.dispatchEvent(new Event('visibilitychange'));
        await new Promise((r) => setTimeout(r, 300));
        return Module.SDL2.audioContext.state;
      });
      assert.equal(state, 'running');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('an iPad\'s and an iPhone\'s own rules', () => {
  test('the page names its home-screen icon and title, covers the whole screen, and keeps the game inside the safe area', async (t) => {
    const context = await testContext({ ...SHAPES[0], hasTouch: true, isMobile: true, serviceWorkers: 'block' });
    try {
      const game = await Game.open(context);
      const head = await game.page.evaluate(() => ({
        icon: document.querySelector('link[rel="apple-touch-icon"]')?.getAttribute('href'),
        capable: document.querySelector('meta[name="apple-mobile-web-app-capable"]')?.content,
        title: document.querySelector('meta[name="apple-mobile-web-app-title"]')?.content,
        bar: document.querySelector('meta[name="apple-mobile-web-app-status-bar-style"]')?.content,
        viewport: document.querySelector('meta[name="viewport"]')?.content,
      }));
      assert.deepEqual({ ...head, viewport: undefined }, { icon: 'icon-512.png', capable: 'yes', title: 'Chalkdots', bar: 'black-translucent', viewport: undefined });
      assert.match(head.viewport, /viewport-fit=cover/);
      const icon = await game.page.evaluate(async (src) => (await fetch(src)).headers.get('content-type'), head.icon);
      assert.equal(icon, 'image/png');

      // An iPhone on its side: the notch on the left, the home bar below.
      const insets = { top: 0, left: 47, bottom: 21, right: 47 };
      const cdp = await context.newCDPSession(game.page);
      try {
        await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
      } catch (e) {
        t.skip(`this Chromium cannot emulate safe-area insets (${e.message})`);
        return;
      }
      const [w, h] = [SHAPES[0].viewport.width, SHAPES[0].viewport.height];
      const inside = ([x, y]) => x >= insets.left && x <= w - insets.right && y >= insets.top && y <= h - insets.bottom;
      await poll(game.page, (want) => document.getElementById('canvas').width === want, (w - 94) * 3, { timeout: 5000 });
      const rect = await game.page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
      assert.deepEqual([rect.left, rect.top, rect.right, rect.bottom], [47, 0, w - 47, h - 21], 'the canvas fills the safe area');
      await game.waitScene('menu');
      const button = await game.page.evaluate(() => {
        const b = document.getElementById('fullscreen');
        return b.hidden ? null : b.getBoundingClientRect().toJSON();
      });
      if (button) assert.ok(inside([button.left, button.top]) && inside([button.right, button.bottom]), `the full-screen switch inside: ${JSON.stringify(button)}`);
      await game.page.waitForTimeout(500);
      await game.page.screenshot({ path: path.join(SHOTS, 'safe-area-menu.png') });
      for (const name of ['Btn_Upper', 'Btn_Lower', 'Btn_Numbers', 'Btn_AlphabetsModule']) {
        const at = await game.where(name);
        assert.ok(inside(at), `${name} at ${at} is inside the safe area`);
      }
      await game.tap('Btn_Upper');
      await game.waitScene('Upper');
      const home = await game.place('Home');
      assert.ok(inside(home), `the house at ${home} is inside the safe area`);
      await game.page.touchscreen.tap(...home);
      await game.waitScene('menu');
      await cdp.detach();
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });

  const FULLSCREEN = [
    { what: 'a browser with the Fullscreen API offers the switch', init: null, shown: true },
    { what: 'no switch where the page has no Fullscreen API (an iPhone\'s Safari)', shown: false,
      init: () => {
        for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled'])
          Object.defineProperty(Document.prototype, name, { configurable: true, get: () => undefined });
        delete Element.prototype.requestFullscreen;
      } },
    { what: 'no switch when the game runs from the home screen (navigator.standalone)', shown: false,
      init: () => Object.defineProperty(Navigator.prototype, 'standalone', { configurable: true, get: () => true }) },
  ];
  for (const { what, init, shown } of FULLSCREEN) {
    test(what, async () => {
      const context = await testContext({ ...SHAPES[1], hasTouch: true, isMobile: true, serviceWorkers: 'block' });
      try {
        if (init) await context.addInitScript(init);
        const game = await Game.open(context);
        await game.waitScene('menu');
        assert.equal(await game.page.evaluate(() => !document.getElementById('fullscreen').hidden), shown);
        assert.deepEqual(game.errors, []);
      } finally {
        await context.close();
      }
    });
  }

  test('lasting storage is asked for once, after the first save, not before', async () => {
    const context = await testContext({ ...SHAPES[1], hasTouch: true, isMobile: true, serviceWorkers: 'block' });
    try {
      await context.addInitScript(() => {
        window.persistAsked = 0;
        StorageManager.prototype.persist = function () {
          window.persistAsked += 1;
          return Promise.resolve(true);
        };
      });
      const game = await Game.open(context);
      await game.waitScene('menu');
      await game.tap('Btn_AlphabetsModule');
      await game.waitScene('AlphabetsModule');
      await game.page.waitForTimeout(1000);
      assert.equal(await game.page.evaluate(() => window.persistAsked), 0, 'nothing asked before a save');
      for (let i = 0; i < 2; ++i) {
        const saved = game.page.evaluate(() => new Promise((resolve) => {
          Module.chalkdotsSettingsSaved = resolve;
          setTimeout(() => resolve('no answer in 10 s'), 10000);
        }));
        await game.tap('Btn_Music');
        assert.equal(await saved, true);
        await game.page.waitForTimeout(100);
        assert.equal(await game.page.evaluate(() => window.persistAsked), 1, `asked once after save ${i + 1}`);
      }
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

// ---- the page's full-screen switch among the game's controls

// What a child or a grown-up taps: the game's buttons and keys by name, and anything with a
// collider on (cards, pictures, the letter) but the backdrop that takes the taps that miss.
const TAPPED = /^(Btn_|Key_|Card_|Phonic_)|^(Home|Previous|Restart|Grid|Next)$/;
const tapped = (o) => TAPPED.test(o.name) || (o.collider === true && o.name !== 'bg');

describe('the full-screen switch among the game\'s controls', () => {
  const SWITCH_SHAPES = [
    { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
    { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 },
  ];
  // Each scene and whether it has a quit cross (and so the switch in its slot).
  // `last`: a control that comes in after the others.
  const SCENES = [{ scene: 'menu', cross: true, last: 'Btn_GrownUps' },
                  { scene: 'Upper', cross: false, from: 'Btn_Upper', last: 'Home' },
                  { scene: 'AlphabetsModule', cross: true, from: 'Btn_AlphabetsModule', last: 'Btn_Music' }];

  // The switch's box and every tapped control's box, in the page's CSS pixels.
  async function boxes(game) {
    const page = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      const b = document.getElementById('fullscreen');
      return { left: r.left, top: r.top, ratio: c.width / r.width,
               button: b.hidden ? null : b.getBoundingClientRect().toJSON() };
    });
    const controls = (await game.objects())
      .filter((o) => o.screen && tapped(o))
      .map((o) => {
        const [x, y, w, h] = o.screen.map((v) => v / page.ratio);
        return { name: o.name, left: page.left + x, top: page.top + y, right: page.left + x + w, bottom: page.top + y + h };
      });
    return { button: page.button, controls };
  }

  // The controls the switch stands over (edges that touch do not count).
  function under(button, controls) {
    const EDGE = 0.5;
    return controls.filter((c) => Math.min(button.right, c.right) - Math.max(button.left, c.left) > EDGE &&
                                  Math.min(button.bottom, c.bottom) - Math.max(button.top, c.top) > EDGE)
      .map((c) => `${c.name} ${JSON.stringify([c.left, c.top, c.right, c.bottom].map(Math.round))}`);
  }

  for (const shape of SWITCH_SHAPES) {
    const { width, height } = shape.viewport;
    test(`at ${width}x${height} it stands over no control, at least 44 px, and only where a scene has a cross`, async () => {
      const context = await testContext({ ...shape, hasTouch: true, isMobile: true, serviceWorkers: 'block' });
      try {
        const game = await Game.open(context);
        const faults = [];  // all scenes are seen before the test says what is wrong
        for (const { scene, cross, from, last } of SCENES) {
          if (from) {
            await game.waitScene('menu');
            await game.page.waitForTimeout(500);
            await game.tap(from);
          }
          await game.waitScene(scene);
          await game.page.waitForFunction((n) => JSON.parse(Module.ccall('chalkdots_snapshot', 'string', [], []))
            .some((o) => o.name === n && o.screen), last, { timeout: 20000 });
          await game.page.waitForTimeout(1500);  // cards dealt, pictures popped in
          const { button, controls } = await boxes(game);
          await game.page.screenshot({ path: path.join(SHOTS, `switch-${scene}-${width}x${height}.png`) });
          assert.ok(controls.length >= 3, `${scene}: the controls are found (${controls.map((c) => c.name)})`);
          if ((button !== null) !== cross) faults.push(`${scene}: the switch is ${cross ? 'hidden' : 'shown'}`);
          if (button) {
            if (button.width < 44 || button.height < 44) faults.push(`${scene}: the switch is ${button.width}x${button.height}`);
            if (button.left < 0 || button.top < 0 || button.right > width || button.bottom > height)
              faults.push(`${scene}: the switch is off the page: ${JSON.stringify(button)}`);
            for (const c of under(button, controls))
              faults.push(`${scene}: the switch at ${JSON.stringify([button.left, button.top, button.right, button.bottom])} is over ${c}`);
          }
          if (scene === 'Upper') {
            await game.tap('Home');
            await game.waitScene('menu');
          }
        }

        assert.deepEqual(faults, []);

        // Turned while the match is up: the switch follows the cross's new slot.
        const was = (await boxes(game)).button;
        await game.page.setViewportSize({ width: height, height: width });
        await game.page.waitForFunction((old) => {
          const r = document.getElementById('fullscreen').getBoundingClientRect();
          return Math.abs(r.left - old.left) > 1 || Math.abs(r.top - old.top) > 1;
        }, was, { timeout: 10000 });
        await game.page.waitForTimeout(500);
        const turned = await boxes(game);
        assert.ok(turned.button, 'the switch is still there after the turn');
        assert.ok(turned.button.right <= height && turned.button.bottom <= width, `inside the turned page: ${JSON.stringify(turned.button)}`);
        assert.deepEqual(under(turned.button, turned.controls), [], 'turned: the switch is over');
        assert.deepEqual(game.errors, []);
      } finally {
        await context.close();
      }
    });
  }
});

// Privacy anyone can check: through every scene and the grown-ups' corner the page asks
// nothing of any other origin, sets no cookie, and its policy refuses nothing it does;
// the star's store link is followed only up to its grown-up gate.
// From the menu through the grown-ups' gate (its sum read from the question) into the corner.
async function intoTheCorner(game) {
  const words = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
  await game.tap('Btn_GrownUps');
  await game.place('Key_1');  // the gate is open
  const question = (await game.objects()).find((o) => o.name === 'Question').text;
  const [, a, b] = /what is (\w+) plus (\w+)/.exec(question);
  const sum = String(words.indexOf(a) + words.indexOf(b));
  await game.tap(`Key_${sum[0]}`);
  await game.page.waitForTimeout(200);
  await game.tap(`Key_${sum[1]}`);
  await game.waitScene('GrownUps');
}

describe('export and import in the corner', () => {
  // What the browser's store holds now (the files as the game keeps them), by name.
  const stored = (game) => game.page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/settings');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const out = {};
      for (const name of ['settings.txt', 'progress.json']) {
        const get = store.get(`/settings/${name}`);
        get.onsuccess = () => { out[name] = get.result ? new TextDecoder().decode(get.result.contents) : ''; };
      }
      store.transaction.oncomplete = () => { open.result.close(); resolve(out); };
    };
  }));
  const status = async (game) => (await game.objects()).find((o) => o.name === 'KeepStatus')?.text ?? '';
  const waitStatus = async (game, pattern) => {
    const deadline = Date.now() + 10000;
    for (;;) {
      const text = await status(game);
      if (pattern.test(text)) return text;
      assert.ok(Date.now() < deadline, `the keep page says "${text}", not ${pattern}`);
      await game.page.waitForTimeout(100);
    }
  };
  const waitStored = async (game, pattern) => {
    const deadline = Date.now() + 10000;
    for (;;) {
      const files = await stored(game);
      if (pattern.test(files['settings.txt'])) return files;
      assert.ok(Date.now() < deadline, `the store holds "${files['settings.txt']}", not ${pattern}`);
      await game.page.waitForTimeout(100);
    }
  };
  // Import through the picker, which must open from the tap; `files` as playwright's setFiles takes them.
  const importing = async (game, files) => {
    const [chooser] = await Promise.all([game.page.waitForEvent('filechooser', { timeout: 10000 }), game.tap('Btn_Import')]);
    assert.equal(chooser.isMultiple(), false);
    assert.equal(await chooser.element().getAttribute('accept'), '.json,application/json');
    await chooser.setFiles(files);
  };

  test('an export downloads a file that imports back; a wrong file or a cancelled picker changes nothing', async () => {
    const context = await testContext({ ...SHAPES[1], hasTouch: true, isMobile: true, acceptDownloads: true });
    try {
      const game = await Game.open(context);
      await game.waitScene('menu');
      await intoTheCorner(game);
      await game.tap('Set_VOICE');  // the voice off: a setting the file carries
      await waitStored(game, /^VOICE=0$/m);
      await game.tap('Btn_Keep');

      const [download] = await Promise.all([game.page.waitForEvent('download', { timeout: 10000 }), game.tap('Btn_Export')]);
      assert.equal(download.suggestedFilename(), 'chalkdots-progress.json');
      assert.match(download.url(), /^blob:/, 'made in the page, not fetched');
      const exported = fs.readFileSync(await download.path());
      const file = JSON.parse(exported.toString('utf8'));
      assert.equal(file.format, 'chalkdots-export');
      assert.equal(file.settings.VOICE, 0);
      assert.match(await waitStatus(game, /downloaded/), /downloaded as chalkdots-progress\.json/);

      await game.tap('Btn_Settings');
      await game.tap('Set_VOICE');
      const before = await waitStored(game, /^VOICE=1$/m);
      await game.tap('Btn_Keep');

      const json = 'application/json';
      const wrong = [
        [{ name: 'cut.json', mimeType: json, buffer: exported.subarray(0, exported.length >> 1) }, /nothing changed: the file is damaged/],
        [{ name: 'other.json', mimeType: json, buffer: Buffer.from('{"format":"a-list","version":1}') }, /not a Chalkdots export/],
        [{ name: 'big.json', mimeType: json, buffer: Buffer.alloc(2 * 1024 * 1024 + 1, 32) }, /big\.json is larger than 2097152 bytes/],
        [[], /no file was chosen/],
      ];
      for (const [files, says] of wrong) {
        await importing(game, files);
        await waitStatus(game, says);
        await game.page.waitForTimeout(300);
        assert.deepEqual(await stored(game), before, `${says}: nothing changed in the store`);
      }

      await importing(game, { name: 'chalkdots-progress.json', mimeType: json, buffer: exported });
      assert.match(await waitStatus(game, /Imported/), /Imported chalkdots-progress\.json: settings and progress replaced/);
      await game.screenshot('tablet-keep-imported.png');
      const after = await waitStored(game, /^VOICE=0$/m);
      assert.equal(after['progress.json'], file.progress, 'the progress replaced with the settings');

      await game.load();  // kept over a reload
      assert.match((await stored(game))['settings.txt'], /^VOICE=0$/m);
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('privacy', () => {
  test('every scene and the corner: no request outside the origin, no cookie, no policy refusal', async () => {
    const context = await browser.newContext({ ...SHAPES[1], hasTouch: true, isMobile: true });
    const requests = [];
    context.on('request', (r) => requests.push(r.url()));
    try {
      await context.addInitScript(() => {
        window.policyRefusals = [];
        document.addEventListener('securitypolicyviolation', (e) => window.policyRefusals.push(`${e.violatedDirective} ${e.blockedURI}`));
      });
      const game = await Game.open(context);
      const html = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
      const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html);
      assert.ok(policy, 'the page carries its policy');
      assert.match(policy[1], /default-src 'self'/);
      assert.match(policy[1], /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
      assert.doesNotMatch(policy[1], /unsafe-inline|'unsafe-eval'|https?:/);
      assert.doesNotMatch(html, /<script>|<style>|\son[a-z]+=/, 'nothing inline');

      const visit = async (button, scene, home) => {
        await game.tap(button);
        await game.waitScene(scene);
        await game.page.waitForTimeout(1500);
        await game.tap(home);
        await game.waitScene('menu');
      };
      await game.waitScene('menu');
      await visit('Btn_Upper', 'Upper', 'Home');
      await visit('Btn_Lower', 'Lower', 'Home');
      await visit('Btn_Numbers', 'Numbers', 'Home');
      await visit('Btn_AlphabetsModule', 'AlphabetsModule', 'Btn_Home');

      const gateClosed = () => poll(game.page, () => Module.ccall('chalkdots_tap_point', 'string', ['string'], ['Key_1']) === '',
                                    null, { timeout: 10000 });
      await game.tap('Btn_Rate');  // the store link: only up to its gate
      await game.place('Key_1');
      await game.tap('Btn_CloseGate');
      await gateClosed();
      await intoTheCorner(game);
      for (const control of ['Set_VOICE', 'Set_VOICE', 'Btn_Progress', 'Btn_Group_LOWER', 'Progress_LOWER_a',
                             'Btn_CloseTries', 'Btn_Keep', 'Btn_Export', 'Btn_Import', 'Btn_Settings']) {
        await game.tap(control);
        await game.page.waitForTimeout(200);
      }
      await game.tap('Btn_Leave');
      await game.waitScene('menu');

      const origin = new URL(base).origin;
      const outside = requests.filter((u) => !u.startsWith('data:') && new URL(u).origin !== origin);
      assert.deepEqual(outside, [], 'no request leaves the origin');
      assert.ok(requests.length > 3, 'the requests were seen');
      assert.deepEqual(await context.cookies(), [], 'no cookie');
      assert.deepEqual(await game.page.evaluate(() => document.cookie), '');
      assert.deepEqual(await game.page.evaluate(() => window.policyRefusals), [], 'the policy refused nothing');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

// Calmer screens follow the device's prefers-reduced-motion until a grown-up chooses in the
// corner; the choice wins. Without the wish nothing changes.
describe('calmer screens', () => {
  const words = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
  const near = (a, b) => Math.abs(a - b) < 1e-4;
  // What every particle effect of the open scene keeps: its share and the factor on life.
  const particles = async (game) => JSON.parse(await game.call('chalkdots_particles'));
  const openUpper = async (game) => {
    await game.tap('Btn_Upper');
    await game.waitScene('Upper');
  };
  const openCorner = async (game) => {
    await game.tap('Btn_GrownUps');
    await game.place('Key_1');  // the gate is open
    const question = (await game.objects()).find((o) => o.name === 'Question').text;
    const [, a, b] = /what is (\w+) plus (\w+)/.exec(question);
    const sum = String(words.indexOf(a) + words.indexOf(b));
    await game.tap(`Key_${sum[0]}`);
    await game.page.waitForTimeout(200);
    await game.tap(`Key_${sum[1]}`);
    await game.waitScene('GrownUps');
    await game.page.waitForTimeout(300);  // the scene's first frame has written its controls' words
  };
  const calmWords = async (game) => (await game.objects()).find((o) => /\/Set_CALM\//.test(o.path) && o.text).text;

  for (const reduce of [true, false]) {
    test(reduce ? 'a device that asks for less motion: the corner says so, the letters are calm, a grown-up\'s choice wins'
                : 'a device that asks for nothing: the letters are as they always were', async () => {
      const context = await testContext({ ...SHAPES[1], hasTouch: true, isMobile: true });
      try {
        const page = await context.newPage();
        if (reduce) await page.emulateMedia({ reducedMotion: 'reduce' });
        const game = new Game(context, page);
        await game.load();
        await game.waitScene('menu');
        await openUpper(game);
        const seen = await particles(game);
        assert.equal(seen.length, 5, 'the flare and the sparkles');
        for (const p of seen) {
          assert.ok(near(p.keep, reduce ? 0.4 : 1), `${p.path} keeps ${p.keep}`);
          assert.ok(near(p.life, reduce ? 0.6 : 1), `${p.path} lives ${p.life}`);
        }
        await game.tap('Home');
        await game.waitScene('menu');

        await openCorner(game);
        assert.equal(await calmWords(game), `Calmer screens: ${reduce ? 'on' : 'off'} (as the device asks)`);
        await game.tap('Set_CALM');
        await game.page.waitForTimeout(300);
        assert.equal(await calmWords(game), `Calmer screens: ${reduce ? 'off' : 'on'}`, 'the choice, over the device');
        await game.tap('Btn_Leave');
        await game.waitScene('menu');
        await openUpper(game);
        for (const p of await particles(game)) assert.ok(near(p.keep, reduce ? 1 : 0.4), `${p.path} after the choice`);
        assert.deepEqual(game.errors, []);
      } finally {
        await context.close();
      }
    });
  }
});
