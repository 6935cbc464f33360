// The same checks of the page in each engine a family's device runs (engines.mjs says how
// each is driven): no console error, the menu drawn at the pixel ratio over the whole
// canvas, a tap that opens the capital letters, a drag along A's first stroke, a picture
// that speaks with the page's sound running, the house, a setting kept over a reload, and
// play with the server gone. What an engine cannot do here is skipped with its reason.
// The console is read by a small script the test server puts first in the page, since
// WebDriver has no console; screenshots go to build/web/engines/.
//
//   node --test engines.test.mjs   (CHALKDOTS_SITE: the site; CHALKDOTS_ENGINES: which, default all)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serve } from '../serve.mjs';
import { Desktop, ENGINES } from './engines.mjs';
import { decodePng, quarterColours } from './png.mjs';
import { checkScaleSteps, stillScale } from './scale_stepping.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const SITE = path.resolve(process.env.CHALKDOTS_SITE || path.join(here, '../../build/web/site'));
const OUT = path.join(path.dirname(SITE), 'engines');
const WANTED = (process.env.CHALKDOTS_ENGINES || 'chromium,webkit,firefox').split(',').map((e) => e.trim()).filter(Boolean);
for (const name of WANTED)
  if (!Object.hasOwn(ENGINES, name)) throw new Error(`CHALKDOTS_ENGINES: no engine ${name} (there are ${Object.keys(ENGINES)})`);
const VIEW = { width: 900, height: 520 };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the page's console and its uncaught errors say, kept in the page for the test.
const RECORDER = `<script>
(function () {
  var record = window.chalkdotsRecord = { lines: [], errors: [] };
  ['log', 'info', 'warn', 'error'].forEach(function (level) {
    var write = console[level];
    console[level] = function () {
      var text = Array.prototype.map.call(arguments, String).join(' ');
      record.lines.push(text);
      if (level === 'error') record.errors.push(text);
      return write.apply(console, arguments);
    };
  });
  window.addEventListener('error', function (e) {
    record.errors.push('uncaught: ' + (e.message || (e.target && (e.target.src || e.target.href)) || 'error'));
  }, true);
  window.addEventListener('unhandledrejection', function (e) {
    record.errors.push('unhandled rejection: ' + ((e.reason && e.reason.message) || e.reason));
  });
  record.frames = 0;
  (function count() { record.frames += 1; requestAnimationFrame(count); })();
})();
</script>`;

const desktop = new Desktop();
let work;

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site at ${SITE}: run make web`);
  fs.rmSync(OUT, { recursive: true, force: true });
  fs.mkdirSync(OUT, { recursive: true });
  work = fs.mkdtempSync(path.join(OUT, 'run-'));
  await desktop.start(work);
});
after(() => {
  desktop.stop();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// The page's side: the game's hooks, read with plain function bodies.
const JS = {
  ready: 'return document.getElementById("message").hidden && typeof Module === "object" && !!Module.calledRun',
  scene: 'return Module.ccall("chalkdots_scene", "string", [], [])',
  tapPoint: 'return Module.ccall("chalkdots_tap_point", "string", ["string"], [arguments[0]])',
  pagePoint: 'return Module.ccall("chalkdots_page_point", "string", ["number", "number"], [arguments[0], arguments[1]])',
  objects: 'return JSON.parse(Module.ccall("chalkdots_snapshot", "string", [], []))',
  canvas: `var c = document.getElementById('canvas'); var r = c.getBoundingClientRect();
           return { width: c.width, height: c.height, left: r.left, top: r.top, css: [r.width, r.height], ratio: devicePixelRatio,
                    webgl: !(Module.SDL2 && Module.SDL2.ctx) }`,
  record: 'return { lines: window.chalkdotsRecord.lines.slice(arguments[0]), errors: window.chalkdotsRecord.errors.slice() }',
  sound: 'var c = Module.SDL2 && Module.SDL2.audioContext; return c ? { state: c.state, time: c.currentTime } : null',
};

for (const name of WANTED) {
  describe(name, () => {
    let engine;
    let server;
    let base;
    let site;
    const results = {};

    before(async () => {
      // This engine's own copy of the site (its own origin, so its own offline copy),
      // with the recorder first in the page.
      site = fs.mkdtempSync(path.join(work, `${name}-`));
      fs.cpSync(SITE, site, { recursive: true });
      const page = path.join(site, 'index.html');
      fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<head>', `<head>\n${RECORDER}`));
      server = await serve(site);
      base = `http://127.0.0.1:${server.address().port}/`;
      const started = Date.now();
      try {
        engine = await ENGINES[name](desktop, VIEW);
      } catch (e) {
        engine = { unavailable: `${name} did not start (${e.message.split('\n')[0]})` };
      }
      results.start = Date.now() - started;
      if (!engine.unavailable) console.log(`# ${name} ${engine.version}: started in ${results.start} ms`);
    });
    after(async () => {
      await engine?.close?.();
      server?.closeAllConnections?.();
      server?.close();
    });

    const wait = async (body, args, what, ms = 30000) => {
      const deadline = Date.now() + ms;
      for (;;) {
        const value = await engine.run(body, ...args).catch(() => undefined);
        if (value) return value;
        assert.ok(Date.now() < deadline, `${name}: no ${what} in ${ms / 1000} s`);
        await sleep(100);
      }
    };
    const load = async (query = '?events') => {  // at full scale, kept still, unless the query sets a scale
      await engine.open(base + stillScale(query));
      await wait(JS.ready, [], 'game started');
    };
    // On a miss, what the page last said (its event log's tail) goes into the message.
    const waitScene = async (scene) => {
      try {
        await wait(`return Module.ccall("chalkdots_scene", "string", [], []) === arguments[0]`, [scene], `scene ${scene}`);
      } catch (e) {
        const said = await engine.run(JS.record, 0).then((r) => r.lines.slice(-12).join('\n'), () => '(the page does not answer)');
        e.message += `; in ${await engine.run(JS.scene).catch(() => '?')}, the page last said:\n${said}`;
        throw e;
      }
    };
    const onPage = async (answer, what) => {
      assert.notEqual(answer, '', `the game cannot place ${what}`);
      const [x, y] = answer.split(' ').map(Number);
      const c = await engine.run(JS.canvas);
      return [x + c.left, y + c.top];
    };
    // Two frames of the page go by (the game has seen the step) before the next step.
    const frames = async (n = 2) => {
      const now = await engine.run('return window.chalkdotsRecord.frames');
      await wait('return window.chalkdotsRecord.frames >= arguments[0]', [now + n], 'a frame', 10000);
    };
    // Where the game has WHAT once it is there and has come to rest (a button pops in): the
    // same place over a few frames. A busy machine runs the game's tweens slowly.
    const place = async (what) => {
      const deadline = Date.now() + 20000;
      let last = '';
      for (;;) {
        const now = await wait(JS.tapPoint, [what], `${what} on the screen`, 20000);
        if (now === last) return onPage(now, what);
        assert.ok(Date.now() < deadline, `${name}: ${what} does not come to rest`);
        last = now;
        await frames(4);
      }
    };
    const press = async (x, y) => { await engine.press(x, y); await frames(); };
    const tap = async (what) => {
      await press(...await place(what));
      await engine.release();
    };
    const drag = async (points) => {
      await press(...points[0]);
      for (const p of points.slice(1)) {
        await engine.move(...p);
        await frames();
      }
      await engine.release();
    };
    const events = async (from = 0) => (await engine.run(JS.record, from)).lines
      .filter((l) => l.startsWith('{"t":')).map((l) => { try { return JSON.parse(l); } catch { return null; } }).filter(Boolean);
    const lineCount = async () => (await engine.run('return window.chalkdotsRecord.lines.length'));
    const waitEvent = async (from, match, what) => {
      const deadline = Date.now() + 20000;
      for (;;) {
        const found = (await events(from)).find(match);
        if (found) return found;
        assert.ok(Date.now() < deadline, `${name}: no ${what} in the event log`);
        await sleep(100);
      }
    };
    const noErrors = async () => assert.deepEqual((await engine.run(JS.record, 0)).errors, [], 'no console error');
    const check = (title, body, timeout = 90000) => test(title, { timeout }, async (t) => {
      if (engine.unavailable) return t.skip(engine.unavailable);
      const skip = await body(t);
      if (typeof skip === 'string') t.skip(skip);
    });

    check('the page loads with no console error and draws the menu at the pixel ratio, every quarter of the canvas', async () => {
      await load();
      await waitScene('menu');
      await sleep(800);
      const c = await engine.run(JS.canvas);
      assert.equal(c.ratio, 2, 'a pixel ratio of 2');
      assert.deepEqual([c.width, c.height], c.css.map((v) => Math.round(v * c.ratio)), `the backing store of ${c.css} CSS px at ${c.ratio}`);
      const png = await engine.screenshot();
      fs.writeFileSync(path.join(OUT, `${name}-menu.png`), png);
      const shot = decodePng(png);
      const k = shot.width / VIEW.width;
      const rect = [c.left * k, c.top * k, (c.left + c.css[0]) * k, (c.top + c.css[1]) * k].map(Math.round);
      const quarters = quarterColours(shot, rect);
      for (const [i, n] of quarters.entries()) assert.ok(n > 30, `quarter ${i} of the canvas drawn (${quarters} colours)`);
      console.log(`# ${name}: drawing with ${c.webgl ? 'WebGL' : 'the 2D canvas'}, ${c.width}x${c.height}`);
      await noErrors();
    });

    check('a canvas laid out at a fractional size is backed to the nearest pixel, never one short', async () => {
      for (const [css, want] of [[843.98, 1688], [600.3, 1201], [VIEW.width, 2 * VIEW.width]]) {
        await engine.run('document.getElementById("canvas").style.width = arguments[0] + "px"; window.dispatchEvent(new Event("resize"))', css);
        await wait('return document.getElementById("canvas").width === arguments[0]', [want], `a backing store of ${want}`, 5000)
          .catch(() => {});
        const c = await engine.run(JS.canvas);
        assert.ok(Math.abs(c.css[0] - css) < 0.05, `laid out at ${css} (${c.css[0]})`);
        assert.equal(c.width, want, `${c.css[0]} CSS px at 2x`);
      }
      await engine.run('document.getElementById("canvas").style.width = ""; window.dispatchEvent(new Event("resize"))');
      await wait('return document.getElementById("canvas").width === arguments[0]', [2 * VIEW.width], 'the canvas as laid out', 5000);
    });

    check('a tap opens the capital letters', async () => {
      await wait('return Module.chalkdotsPackageReady("game")', [], 'the game\'s second package');
      await tap('Btn_Upper');
      await waitScene('Upper');
    });

    check('a drag along the first stroke of A reaches its dots', async () => {
      await wait('return Module.ccall("chalkdots_snapshot", "string", [], []).includes(\'"Dot(Clone)"\')', [], 'the dots of A');
      await sleep(300);
      const dots = (await engine.run(JS.objects)).filter((o) => o.name === 'Dot(Clone)');
      assert.ok(dots.length >= 2, 'the first stroke has its dots');
      const points = [];
      for (const d of dots) points.push(await onPage(await engine.run(JS.pagePoint, d.position[0], d.position[1]), 'a dot'));
      const steps = [points[0]];
      for (let i = 0; i + 1 < points.length; ++i)
        for (let k = 1; k <= 8; ++k) steps.push(points[i].map((v, j) => v + (points[i + 1][j] - v) * k / 8));
      const from = await lineCount();
      await drag(steps);
      const lines = async () => (await events(from)).filter((e) => e.event === 'clone' && /^Line_L0_D\d+$/.test(e.name));
      for (let i = 0; i < 50 && (await lines()).length < dots.length - 1; ++i) await sleep(100);
      assert.equal((await lines()).length, dots.length - 1, 'a line to every dot of the stroke');
      fs.writeFileSync(path.join(OUT, `${name}-traced.png`), await engine.screenshot());
    });

    check('a picture speaks when tapped, with the page\'s sound running', async () => {
      await wait(JS.tapPoint, ['Phonic_1'], 'the pictures', 20000);
      await sleep(1500);
      const from = await lineCount();
      await tap('Phonic_1');
      await waitEvent(from, (e) => e.event === 'sound' && e.source === 'Phonic_1' && e.clip !== 'pop_in', 'sound of the tapped picture');
      if (name !== 'chromium' && !desktop.pulse) return `no sound server for ${name} (${desktop.why.sound})`;
      await wait('var c = Module.SDL2 && Module.SDL2.audioContext; return !!c && c.state === "running"', [], 'sound running', 10000);
      const [a, b] = [await engine.run(JS.sound), (await sleep(400), await engine.run(JS.sound))];
      assert.ok(b.time - a.time > 0.2, `the sound clock runs (${a.time} -> ${b.time})`);
      return undefined;
    });

    check('the house goes back to the menu', async () => {
      await tap('Home');
      await waitScene('menu');
    });

    check('a setting is there after a reload', async () => {
      const music = async () => (await engine.run(JS.objects)).find((o) => o.name === 'Btn_Music').sprite;
      await tap('Btn_AlphabetsModule');
      await waitScene('AlphabetsModule');
      await sleep(1000);
      const was = await music();
      await engine.run('window.chalkdotsSaved = null; Module.chalkdotsSettingsSaved = function (kept) { window.chalkdotsSaved = kept; }');
      await tap('Btn_Music');
      assert.equal(await wait('return window.chalkdotsSaved === null ? null : String(window.chalkdotsSaved)', [], 'answer of the save', 10000), 'true');
      const now = await music();
      assert.notEqual(now, was, 'the switch turned');
      await load();
      await waitScene('menu');
      await sleep(500);
      await tap('Btn_AlphabetsModule');
      await waitScene('AlphabetsModule');
      await sleep(1000);
      assert.equal(await music(), now, 'as it was left');
      await noErrors();
    });

    // A picker opens only with the user's activation, and the game asks for it a frame after
    // the tap: the click comes while the tap's activation lasts, and the file comes back.
    check('the corner\'s import opens the file picker from the tap and takes the file back', async () => {
      await load();
      await waitScene('menu');
      await engine.run(`window.chalkdotsClicks = [];
        var click = HTMLInputElement.prototype.click;
        HTMLInputElement.prototype.click = function () {
          var u = navigator.userActivation;
          window.chalkdotsClicks.push(this.type + (u ? (u.isActive ? ' active' : ' inactive') : ' (no userActivation)'));
          return click.apply(this, arguments);
        };`);
      const words = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
      await tap('Btn_GrownUps');
      await place('Key_1');
      const [, a, b] = /what is (\w+) plus (\w+)/.exec((await engine.run(JS.objects)).find((o) => o.name === 'Question').text);
      const sum = String(words.indexOf(a) + words.indexOf(b));
      await tap(`Key_${sum[0]}`);
      await tap(`Key_${sum[1]}`);
      await waitScene('GrownUps');
      const voice = async () => (await engine.run(JS.objects)).find((o) => o.name === 'Text' && /^Voice/.test(o.text))?.text;
      await place('Set_VOICE');
      const was = await voice();
      assert.ok(was, 'the voice switch is shown');
      await tap('Set_VOICE');
      await wait('return arguments[0] !== JSON.parse(Module.ccall("chalkdots_snapshot", "string", [], [])).find((o) => o.name === "Text" && /^Voice/.test(o.text)).text',
                 [was], 'the voice switched', 10000);
      await tap('Btn_Keep');
      const status = async (pattern) => {
        const deadline = Date.now() + 10000;
        for (;;) {
          const text = (await engine.run(JS.objects)).find((o) => o.name === 'KeepStatus')?.text ?? '';
          if (pattern.test(text)) return text;
          assert.ok(Date.now() < deadline, `${name}: the keep page says "${text}", not ${pattern}`);
          await sleep(100);
        }
      };
      const cancelled = await engine.pick(() => tap('Btn_Import'), []);
      if (!cancelled) await status(/no file was chosen/);
      const file = path.join(work, `${name}-keep.json`);
      const progress = JSON.stringify({ format: 'chalkdots-progress', version: 1, current: 0, next: 1, children: [{ name: '', characters: [] }] });
      fs.writeFileSync(file, JSON.stringify({ format: 'chalkdots-export', version: 1, settings: { VOICE: 1 }, progress }));
      await engine.pick(() => tap('Btn_Import'), [file]);
      const clicks = await engine.run('return window.chalkdotsClicks');
      assert.equal(clicks.length, 2, `the picker was asked for at each tap (${clicks})`);
      for (const c of clicks) assert.match(c, /^file (active|\(no userActivation\))$/, `the picker's click came with the tap's activation (${clicks})`);
      if (/no file was chosen/.test(await status(/settings and progress replaced|no file was chosen/)))
        return `${name} under automation dismissed its picker before the file was given (the picker opened from the tap, and its cancel was heard)`;
      await tap('Btn_Settings');
      await place('Set_VOICE');
      assert.equal(await voice(), was, 'the file\'s voice setting is back');
      await tap('Btn_Leave');
      await waitScene('menu');
      await noErrors();
      if (cancelled) console.log(`# ${name}: a file was taken back, no cancel tried: ${cancelled}`);
    });

    check('the drawing scale steps down while frames run late, to one pixel a CSS pixel, and back up, with no jump', async () => {
      await load('?events&scale=auto');
      await waitScene('menu');
      await sleep(3500);  // the menu at rest, the stepper past its first seconds
      const seen = await checkScaleSteps(engine, {
        view: VIEW.width,
        save: (what, png) => fs.writeFileSync(path.join(OUT, `${name}-scale-${what}.png`), png),
      });
      console.log(`# ${name}: drawing scales seen ${seen.map(([t, s]) => `${(t / 1000).toFixed(1)} s ${s.toFixed(3)}`).join(', ')}`);
      await noErrors();
    }, 150000);

    check('after the first visit the game plays with the server gone', async () => {
      await wait('return !!(navigator.serviceWorker && navigator.serviceWorker.controller)', [], 'the offline copy', 30000);
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
      await load();
      await waitScene('menu');
      await sleep(500);
      await tap('Btn_Numbers');
      await waitScene('Numbers');
      fs.writeFileSync(path.join(OUT, `${name}-offline.png`), await engine.screenshot());
      await noErrors();
    });
  });
}
