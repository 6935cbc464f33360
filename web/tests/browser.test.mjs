// The browser build in Debian's chromium, headless, through real touch events, in a
// phone-shaped and a tablet-shaped touch context. The game answers through the console
// (its event log, one JSON line an event, with the page parameter `events`) and through
// the page hooks of main/web_main.cpp (where scripted play's `tap NAME` would press,
// the scene's objects). Screenshots go to build/web/browser-test/.
//
//   node --test browser.test.mjs      (CHALKDOTS_SITE: the site, default build/web/site)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const SITE = path.resolve(process.env.CHALKDOTS_SITE || path.join(root, 'build/web/site'));
const SHOTS = path.join(path.dirname(SITE), 'browser-test');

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

  async load(query = '?events') {
    await this.page.goto(base + query);
    await this.started();
  }

  async started() {
    await this.page.waitForFunction(() => document.getElementById('message').hidden &&
                                           typeof Module === 'object' && Module.calledRun, null, { timeout: 30000 });
  }

  call(name, types = [], args = []) {
    return this.page.evaluate(([n, t, a]) => Module.ccall(n, 'string', t, a), [name, types, args]);
  }

  scene() { return this.call('chalkdots_scene'); }

  async waitScene(name) {
    await this.page.waitForFunction((n) => Module.ccall('chalkdots_scene', 'string', [], []) === n, name, { timeout: 30000 });
  }

  async objects() { return JSON.parse(await this.call('chalkdots_snapshot')); }

  static point(answer, what) {
    assert.notEqual(answer, '', `the game cannot place ${what}`);
    return answer.split(' ').map(Number);
  }

  async where(name) { return Game.point(await this.call('chalkdots_tap_point', ['string'], [name]), name); }

  async pagePoint([x, y]) {
    return Game.point(await this.call('chalkdots_page_point', ['number', 'number'], [x, y]), `(${x}, ${y})`);
  }

  async tap(name) {
    // Buttons that show up after a while (after a tween, a sound) are waited for.
    await this.page.waitForFunction((n) => Module.ccall('chalkdots_tap_point', 'string', ['string'], [n]) !== '',
                                    name, { timeout: 20000 }).catch(() => {});
    const [x, y] = await this.where(name);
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
      context = await browser.newContext({ ...shape, hasTouch: true, isMobile: true });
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
      await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 10000 });
      const opening = await game.waitEvent((e, i) => i >= before && e.event === 'sound' && e.clip === 'A', 'voice for A');
      const scene = game.events().find((e) => e.event === 'scene' && e.name === 'Upper');
      assert.ok(opening.t >= scene.t, 'the voice starts with the scene, after the tap');
      const clicks = game.events().slice(before).filter((e) => e.event === 'sound' && e.clip === 'button_click');
      assert.equal(clicks.length, 1, 'one press, read once (as touch, not also as a mouse)');
    });

    test('a drag along the first stroke of A reaches its dots', async () => {
      await game.page.waitForFunction(() => Module.ccall('chalkdots_snapshot', 'string', [], []).includes('"Dot(Clone)"'),
                                      null, { timeout: 20000 });
      await game.page.waitForTimeout(300);
      const dots = (await game.objects()).filter((o) => o.name === 'Dot(Clone)');
      assert.ok(dots.length >= 2, 'the first stroke has its dots');
      const points = [];
      for (const d of dots) points.push(await game.pagePoint(d.position));
      const before = game.events().length;
      await game.drag(points);
      const reached = () => game.events().slice(before).filter((e) => e.event === 'clone' && /^Line_L0_D\d+$/.test(e.name));
      await game.page.waitForFunction(() => true);
      for (let i = 0; i < 50 && reached().length < dots.length - 1; ++i) await game.page.waitForTimeout(100);
      assert.equal(reached().length, dots.length - 1, 'a line to every dot of the stroke');
      assert.ok(game.events().slice(before).some((e) => e.event === 'sound' && e.clip === 'dot_click'));
      await game.screenshot(`${shape.name}-traced.png`);
    });

    test('a phonic picture speaks when tapped', async () => {
      await game.page.waitForFunction(() => Module.ccall('chalkdots_tap_point', 'string', ['string'], ['Phonic_1']) !== '',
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

    test('after the first visit the game plays with the network off', async () => {
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await game.page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 20000 });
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
    const context = await browser.newContext({ ...SHAPES[0], hasTouch: true, isMobile: true, serviceWorkers: 'block' });
    try {
      const game = await Game.open(context);
      await game.waitScene('menu');
      const before = await game.where('Btn_Upper');
      for (const viewport of [{ width: 390, height: 844 }, { width: 700, height: 500 }]) {
        await game.page.setViewportSize(viewport);
        const [w, h] = [viewport.width * SHAPES[0].deviceScaleFactor, viewport.height * SHAPES[0].deviceScaleFactor];
        await game.page.waitForFunction(([cw, ch]) => {
          const c = document.getElementById('canvas');
          return c.width === cw && c.height === ch;
        }, [w, h], { timeout: 10000 });
        await game.page.waitForFunction((old) => {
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
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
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
    context = await browser.newContext({ ...SHAPES[0], hasTouch: true, isMobile: true, serviceWorkers: 'block' });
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
      if (mode === 'slow') await game.page.waitForFunction(() => window.chalkdotsTestLateOpen === true, null, { timeout: 20000 });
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
      await page.waitForFunction(() => document.getElementById('message').hidden && Module.calledRun, null, { timeout: 30000 });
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
  test('replaces the offline copy whole: each load is of one build, the next load of the new one', { timeout: 90000 }, async () => {
    const site = fs.mkdtempSync(path.join(path.dirname(SITE), 'upload-'));
    const other = await serve(site);
    const context = await browser.newContext();
    try {
      fs.cpSync(SITE, site, { recursive: true });
      // The size of each package the page got, as the program's own fetch saw it.
      await context.addInitScript(() => {
        const fetch = window.fetch;
        window.packSizes = {};
        window.fetch = (...args) => fetch(...args).then(async (response) => {
          const name = String(args[0].url || args[0]);
          if (name.endsWith('.pack')) window.packSizes[name] = (await response.clone().arrayBuffer()).byteLength;
          return response;
        });
      });
      const page = await context.newPage();
      const errors = [];
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      const load = async (how) => {
        await how();
        await page.waitForFunction(() => document.getElementById('message').hidden && Module.calledRun &&
                                         Object.keys(window.packSizes).length === 2, null, { timeout: 30000 });
        return page.evaluate(() => window.packSizes);
      };
      const caches = () => page.evaluate(() => caches.keys());
      const sizes = await load(() => page.goto(`http://127.0.0.1:${other.address().port}/`));
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 20000 });
      const [first] = await caches();

      // The next build: another hash in the worker, other packages (longer: still valid).
      const worker = path.join(site, 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const BUILD = "[^"]*"/, 'const BUILD = "next"'));
      const later = new Date(Date.now() + 5000);  // past the server's one-second dates
      // A compressed package grows inside its gzip (bytes after a gzip's end are no package).
      for (const name of Object.keys(sizes)) {
        const file = path.join(site, name);
        const bytes = fs.readFileSync(file);
        const gzip = bytes[0] === 0x1f && bytes[1] === 0x8b;
        const grownBytes = Buffer.concat([gzip ? zlib.gunzipSync(bytes) : bytes, Buffer.alloc(1000, 1)]);
        fs.writeFileSync(file, gzip ? zlib.gzipSync(grownBytes) : grownBytes);
      }
      for (const name of ['sw.js', ...Object.keys(sizes)]) fs.utimesSync(path.join(site, name), later, later);

      assert.deepEqual(await load(() => page.reload()), sizes, 'the load after the upload is of the build it started with');
      // The new worker takes over once its copy is whole; it then drops the old one.
      await page.evaluate(async () => {
        while ((await caches.keys()).join() !== 'chalkdots-next') await new Promise((resolve) => setTimeout(resolve, 50));
      });
      const grown = Object.fromEntries(Object.keys(sizes).map((k) => [k, fs.statSync(path.join(site, k)).size]));
      for (const k of Object.keys(sizes)) assert.notEqual(grown[k], sizes[k], `${k} of the next build differs`);
      assert.deepEqual(await load(() => page.reload()), grown, 'the next load is of the new build, whole');
      assert.deepEqual(await caches(), ['chalkdots-next'], `the copy of ${first} is gone`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      other.close();
      fs.rmSync(site, { recursive: true, force: true });
    }
  });
});

describe('the compressed asset packages', () => {
  test('a browser without DecompressionStream inflates them with inflate.js', async () => {
    const context = await browser.newContext({ serviceWorkers: 'block', viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
    try {
      await context.addInitScript(() => { delete window.DecompressionStream; });
      const game = await Game.open(context);
      assert.equal(await game.page.evaluate(() => typeof DecompressionStream), 'undefined');
      assert.equal(await game.page.evaluate(() => typeof pako), 'object', 'inflate.js was loaded');
      await game.waitScene('menu');
      await game.page.waitForTimeout(500);
      await game.tap('Btn_Upper');
      await game.waitScene('Upper');
      await game.page.waitForFunction(() => Module.chalkdotsPackageReady('game') &&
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
      const menu = fs.readFileSync(path.join(SITE, 'menu.pack'));
      fs.writeFileSync(path.join(broken, 'menu.pack'), menu.subarray(0, menu.length >> 1));
      const other = await serve(broken);
      const context = await browser.newContext({ serviceWorkers: 'block' });
      try {
        const page = await context.newPage();
        await page.goto(`http://127.0.0.1:${other.address().port}/`);
        await page.waitForFunction(() => /could not be loaded/.test(document.getElementById('message').textContent) &&
                                         !document.getElementById('message').hidden, null, { timeout: 20000 });
        assert.match(await page.textContent('#message'), /menu\.pack is (damaged|cut short)/);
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
    { what: 'without its asset packages', files: ['index.html', 'chalkdots.js', 'chalkdots.wasm'], said: /menu\.pack is missing/ },
    { what: 'without its wasm', files: ['index.html', 'chalkdots.js', 'menu.pack', 'game.pack'], said: /could not be loaded \(.*wasm/ },
    { what: 'with a damaged wasm', files: ['index.html', 'chalkdots.js', 'menu.pack', 'game.pack'], damaged: 'chalkdots.wasm',
      said: /could not be loaded \(CompileError/ },
  ];
  for (const { what, files, damaged, said } of CASES) {
    test(`a site ${what} says so on the page`, async () => {
      const broken = fs.mkdtempSync(path.join(path.dirname(SITE), 'broken-'));
      try {
        for (const f of files) fs.copyFileSync(path.join(SITE, f), path.join(broken, f));
        if (damaged) fs.writeFileSync(path.join(broken, damaged), 'not found');
        const other = await serve(broken);
        const context = await browser.newContext({ serviceWorkers: 'block' });
        try {
          const page = await context.newPage();
          await page.goto(`http://127.0.0.1:${other.address().port}/`);
          await page.waitForFunction(() => /could not be loaded/.test(document.getElementById('message').textContent) &&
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
