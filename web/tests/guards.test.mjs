// The page against what is outside it: the store's page it opens, other copies of the
// game on the same origin, a stored entry that is no settings file of ours; and its
// memory over a long match.
//
//   node --test guards.test.mjs      (CHALKDOTS_SITE: the site, default build/web/site)
//
// Its pages leave out the page's Content-Security-Policy (bypassCSP): Playwright's waits compile a
// string in the page, which the policy refuses; browser.test.mjs's privacy test keeps it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../serve.mjs';
import { Game, PHONE, SITE, launch } from './game_page.mjs';

let browser;
let server;
let base;

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site at ${SITE}: run make web`);
  browser = await launch();
  server = await serve(SITE);
  base = `http://127.0.0.1:${server.address().port}/`;
});

after(async () => {
  await browser?.close();
  server?.close();
});

const LIMIT = { timeout: 90000 };
const WORDS = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];

describe('the rate link', () => {
  test('opens the store in a tab that has no hold on the game\'s tab', LIMIT, async () => {
    const context = await browser.newContext({ bypassCSP: true, ...PHONE, serviceWorkers: 'block' });
    try {
      const store = 'https://github.com/chalkdots/chalkdots';  // the game's default store page
      await context.route('https://**', (route) => route.fulfill({ contentType: 'text/html', body: '<title>store</title>' }));
      const game = await Game.open(context, base);
      const openedAt = game.page.url();
      await game.waitScene('menu');
      await game.tap('Btn_Rate');
      await game.page.waitForFunction(() => /plus/.test(Module.ccall('chalkdots_snapshot', 'string', [], [])));
      const question = (await game.objects()).find((o) => o.name === 'Question').text;
      const [, a, b] = question.match(/what is (\w+) plus (\w+)\?/);
      const sum = String(WORDS.indexOf(a) + WORDS.indexOf(b));
      const opened = context.waitForEvent('page', { timeout: 20000 });
      for (const digit of sum) {
        await game.tap(`Key_${digit}`);
        await game.frames(5);
      }
      const tab = await opened;
      await tab.waitForLoadState();
      assert.equal(tab.url(), store);
      assert.deepEqual(await tab.evaluate(() => ({ opener: window.opener, referrer: document.referrer })),
                       { opener: null, referrer: '' }, 'no opener, no referrer');
      assert.equal(game.page.url(), openedAt, 'the game\'s tab stays where it was');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('a long absence', () => {
  test('a page whose clock jumped 8 hours ahead takes it as a pause, and answers the next tap', LIMIT, async () => {
    const context = await browser.newContext({ bypassCSP: true, ...PHONE, serviceWorkers: 'block' });
    try {
      // The page's clock, as the program reads it, moved on by a night in a background tab.
      await context.addInitScript(() => {
        const now = performance.now.bind(performance);
        let ahead = 0;
        performance.now = () => now() + ahead;
        window.jumpClock = (ms) => { ahead += ms; };
      });
      const game = await Game.open(context, base + '?events');
      await game.waitScene('menu');
      await game.page.waitForTimeout(1500);  // the menu idle
      const gameTime = () => Math.max(...game.events().map((e) => e.t));
      const before = gameTime();
      await game.page.evaluate(() => window.jumpClock(8 * 3600 * 1000));
      await game.frames(2);
      await game.tap('Btn_Upper');
      await game.waitScene('Upper');
      await game.frames(2);
      const after = gameTime();
      assert.ok(after - before < 30, `game time moved on by ${after - before} s over the night away`);
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('two copies of the game on one origin', () => {
  let root;
  let other;
  let url;

  before(async () => {
    // /a/ and /b/: the same site twice, /b/ standing for another build (its worker names
    // another build); index.html at the top is a page of the origin with no worker.
    root = fs.mkdtempSync(path.join(path.dirname(SITE), 'two-copies-'));
    for (const copy of ['a', 'b']) fs.cpSync(SITE, path.join(root, copy), { recursive: true });
    const worker = path.join(root, 'b', 'sw.js');
    const text = fs.readFileSync(worker, 'utf8');
    assert.match(text, /^const BUILD = "[^"]+";$/m);
    fs.writeFileSync(worker, text.replace(/^const BUILD = "([^"]+)";$/m, 'const BUILD = "other-$1";'));
    fs.writeFileSync(path.join(root, 'index.html'), '<!doctype html><title>origin</title>');
    other = await serve(root);
    url = `http://127.0.0.1:${other.address().port}/`;
  });
  after(() => {
    other?.close();
    if (root) fs.rmSync(root, { recursive: true, force: true });
  });

  const controlled = async (game) => {
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 30000 });
  };
  const cacheNames = (page) => page.evaluate(() => caches.keys().then((names) => names.sort()));

  test('each keeps its offline copy, and drops only its own older caches', LIMIT, async () => {
    const context = await browser.newContext({ bypassCSP: true, ...PHONE });
    try {
      // Caches named the earlier way, one made by each copy (each holds its copy's own address).
      const origin = await context.newPage();
      await origin.goto(url);
      await origin.evaluate(async (u) => {
        for (const copy of ['a', 'b']) {
          const cache = await caches.open(`chalkdots-old${copy}`);
          await cache.put(new Request(`${u}${copy}/`), new Response('an older build'));
        }
      }, url);

      const a = await Game.open(context, url + 'a/');
      await controlled(a);
      const [aCache] = (await cacheNames(a.page)).filter((n) => !n.startsWith('chalkdots-old'));
      assert.deepEqual(await cacheNames(a.page), [aCache, 'chalkdots-oldb'].sort(), '/a/ dropped its own older cache only');
      assert.match(aCache, /\/a\//, 'named by its scope');

      const b = await Game.open(context, url + 'b/');
      await controlled(b);
      const names = await cacheNames(b.page);
      assert.equal(names.length, 2, `one cache a copy: ${names}`);
      assert.ok(names.includes(aCache), `opening /b/ kept /a/'s cache: ${names}`);
      assert.ok(names.some((n) => n.includes('/b/') && n !== aCache), `and made its own: ${names}`);

      // /a/ offline, from its copy.
      await context.setOffline(true);
      await a.load(url + 'a/');
      await a.waitScene('menu');
      assert.deepEqual([...a.errors, ...b.errors], []);
    } finally {
      await context.close();
    }
  });
});

describe('a stored settings entry too large to be a settings file', () => {
  // The stored entries of the settings store: { path: [bytes, checksum] }.
  const entries = (page) => page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/settings');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const out = {};
      const cursor = store.openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) { open.result.close(); return resolve(out); }
        const bytes = new Uint8Array(at.value.contents);
        let sum = 0;
        for (const b of bytes) sum = (sum * 31 + b) >>> 0;
        out[at.key] = [bytes.length, sum];
        at.continue();
      };
    };
  }));
  const store = (page, text) => page.evaluate((t) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/settings');
    open.onsuccess = () => {
      const transaction = open.result.transaction('FILE_DATA', 'readwrite');
      transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(t) },
                                               '/settings/settings.txt');
      transaction.oncomplete = () => { open.result.close(); resolve(); };
      transaction.onabort = () => reject(transaction.error);
    };
  }), text);
  const oversized = (mark) => {
    let text = '';
    for (let i = 0; text.length <= (1 << 20); ++i) text += `${mark}_${i}=1\n`;
    return text;
  };
  const sumOf = (text) => {
    let sum = 0;
    for (const b of Buffer.from(text)) sum = (sum * 31 + b) >>> 0;
    return [Buffer.byteLength(text), sum];
  };
  const FILE = '/settings/settings.txt';

  test('is set aside in the store as settings.txt.bad, and survives the next changes and visits', LIMIT, async () => {
    const context = await browser.newContext({ bypassCSP: true, ...PHONE, serviceWorkers: 'block' });
    try {
      const game = await Game.open(context, base);
      await game.waitScene('menu');
      const first = oversized('FIRST');
      await store(game.page, first);
      const from = game.lines.length;
      await game.load(base);
      const said = () => game.lines.slice(from).filter((l) => /set aside as/.test(l));
      await game.waitScene('menu');
      assert.equal(said().length, 1, 'one warning');
      assert.match(said()[0], /set aside as "\/settings\/settings\.txt\.bad"/);
      for (let i = 0; i < 50 && !(await entries(game.page))[`${FILE}.bad`]; ++i) await game.page.waitForTimeout(100);
      assert.deepEqual(await entries(game.page), { [`${FILE}.bad`]: sumOf(first) }, 'moved aside whole in the store');

      // A change is kept beside it.
      await game.tap('Btn_AlphabetsModule');
      await game.waitScene('AlphabetsModule');
      await game.frames(5);
      const saved = game.page.evaluate(() => new Promise((resolve) => { Module.chalkdotsSettingsSaved = resolve; }));
      await game.tap('Btn_Music');
      assert.equal(await saved, true);
      const kept = await entries(game.page);
      assert.deepEqual(kept[`${FILE}.bad`], sumOf(first), 'the set-aside entry is still there after a change');
      assert.ok(kept[FILE][0] < 100, 'and the settings file is a small new one');

      // Another oversized one later goes beside the first, not over it.
      const second = oversized('SECOND');
      await store(game.page, second);
      const again = game.lines.length;
      await game.load(base);
      await game.waitScene('menu');
      assert.ok(game.lines.slice(again).some((l) => /set aside as "\/settings\/settings\.txt\.bad2"/.test(l)),
                game.lines.slice(again).filter((l) => !l.startsWith('{')).join('\n'));
      for (let i = 0; i < 50 && !(await entries(game.page))[`${FILE}.bad2`]; ++i) await game.page.waitForTimeout(100);
      assert.deepEqual(await entries(game.page), { [`${FILE}.bad`]: sumOf(first), [`${FILE}.bad2`]: sumOf(second) });
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('memory over a long memory match', () => {
  // One match move: the cards of one pair turned, and both seen face up (a card turns
  // about its vertical axis: half a turn is face up). A card left turned on its own (a
  // press that was not taken) is finished first, with its partner. False where there is
  // no move now (the cards fly in, the level ends) or a press was not taken (the board is
  // locked while a pair is announced).
  const matchMove = async (game) => {
    const up = (card) => Math.abs(card.rotation[1]) > 90;
    const byTag = {};
    for (const card of (await game.objects()).filter((o) => /^Card_\d+$/.test(o.name))) (byTag[card.tag] ||= []).push(card);
    const pairs = Object.values(byTag).filter((cards) => cards.length === 2);
    const pending = pairs.find((cards) => cards.filter(up).length === 1);
    const pair = pending || pairs.find((cards) => !cards.some(up));
    if (!pair) return false;
    for (const card of pair.filter((c) => !up(c))) {
      const at = await game.where(card.name);
      if (!at) return false;
      await game.page.touchscreen.tap(at[0], at[1]);
      await game.page.waitForTimeout(250);
    }
    const names = pair.map((c) => c.name);
    const deadline = Date.now() + 3000;
    while (Date.now() < deadline) {
      if ((await game.objects()).filter((o) => names.includes(o.name) && up(o)).length === 2) return true;
      await game.page.waitForTimeout(100);
    }
    return false;
  };
  // `count` moves; where no move comes for a while, a new board (the green arrow).
  const play = async (game, count) => {
    for (let made = 0, idle = 0; made < count;) {
      if (await matchMove(game)) {
        made += 1;
        idle = 0;
        if (process.env.GUARDS_DEBUG) {
          const level = (await game.objects()).find((o) => o.name === 'LevelLabel');
          console.error(made, JSON.stringify(await game.heap()), level && level.text);
          if (made % 10 === 0) await game.page.screenshot({ path: `/tmp/guards-${made}.png` });
        }
      } else if (++idle % 50 === 0) {
        await game.tap('Btn_NextLevel');
      } else {
        await game.page.waitForTimeout(200);
      }
      if (idle > 300) assert.fail('no match move for a minute');
    }
  };

  test('the live heap stays flat once the caches are full', { timeout: 300000 }, async () => {
    const context = await browser.newContext({ bypassCSP: true, ...PHONE, serviceWorkers: 'block' });
    try {
      const game = await Game.open(context, base);
      await game.waitScene('menu');
      await game.tap('Btn_AlphabetsModule');
      await game.waitScene('AlphabetsModule');
      await game.tap('Btn_Medium');  // small letters and pictures: the most voices
      // Warm-up: enough moves for the caches (the decoded sounds most) to fill.
      await play(game, 30);
      const warm = await game.heap();
      await play(game, 30);
      const later = await game.heap();
      const grown = later.inUse - warm.inUse;
      console.log(`live heap ${warm.inUse} -> ${later.inUse} bytes over 30 match moves (sounds ${warm.sounds} -> ${later.sounds})`);
      assert.ok(grown < (1 << 20), `the live heap grew by ${(grown / 1048576).toFixed(2)} MB over 30 match moves`);
      assert.ok(later.sounds <= later.soundBudget + (1 << 20), 'the sounds stay near their budget');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});
