// The three browser engines a family's device runs, driven the same way for the checks in
// engines.test.mjs: Chromium (Debian's chromium through playwright-core, headless, touch),
// WebKit (WebKitGTK's MiniBrowser through Debian's WebKitWebDriver, plain W3C WebDriver,
// GDK_SCALE=2; its WebDriver input arrives as mouse events) and Gecko (firefox-esr through
// puppeteer-core over WebDriver BiDi, touch; windowed, as headless Firefox has no WebGL
// here). The windowed ones run under an Xvfb of their own, and sound goes to a PulseAudio
// null sink where one starts. An engine that is not installed, or does not start, is
// `unavailable` with the reason, and its checks are skipped saying so.
//
// Every engine answers the same calls: open(url), run(body, ...args) (a function body that
// reads its arguments as `arguments[i]`, returning what JSON can carry), press(x, y),
// move(x, y) and release() of one finger (or the mouse) in CSS pixels of the page,
// screenshot() (a PNG), pick(tap, files) (the file picker a tap opens, given files by
// path, or cancelled when none), close(). The tests put the steps of a tap or a drag on frames of
// their own: a busy machine draws few frames, and a browser folds the moves between two
// frames into one.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const exists = (file) => { try { fs.accessSync(file, fs.constants.X_OK); return true; } catch { return false; } };

// ---- the display and the sound server the windowed engines need

export class Desktop {
  constructor() { this.children = []; this.display = null; this.pulse = null; this.why = {}; }

  async start(dir) {
    if (!exists('/usr/bin/Xvfb')) this.why.display = 'no Xvfb (tools/install-deps.sh web-test installs it)';
    else {
      const log = fs.openSync(path.join(dir, 'xvfb.log'), 'w');
      const x = spawn('/usr/bin/Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'],
                      { stdio: ['ignore', log, log, 'pipe'] });
      this.children.push(x);
      this.display = await new Promise((resolve) => {
        let text = '';
        const timer = setTimeout(() => resolve(null), 10000);
        x.stdio[3].on('data', (d) => {
          text += d;
          if (text.includes('\n')) { clearTimeout(timer); resolve(':' + text.trim()); }
        });
        x.on('exit', () => { clearTimeout(timer); resolve(null); });
      });
      if (!this.display) this.why.display = `Xvfb did not start (${fs.readFileSync(path.join(dir, 'xvfb.log'), 'utf8').trim().split('\n').pop()})`;
    }
    if (!exists('/usr/bin/pulseaudio')) this.why.sound = 'no PulseAudio (tools/install-deps.sh web-test installs it)';
    else {
      const runtime = fs.mkdtempSync(path.join(dir, 'pulse-'));
      const log = fs.openSync(path.join(dir, 'pulse.log'), 'w');
      const env = { ...process.env, HOME: runtime, XDG_RUNTIME_DIR: runtime, PULSE_RUNTIME_PATH: runtime };
      const p = spawn('/usr/bin/pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--disallow-exit', '--use-pid-file=no',
                                              '--load=module-null-sink sink_name=chalkdots', '--load=module-native-protocol-unix'],
                      { env, stdio: ['ignore', log, log] });
      this.children.push(p);
      const socket = path.join(runtime, 'native');
      for (let i = 0; i < 100 && !fs.existsSync(socket) && p.exitCode === null; ++i) await sleep(50);
      if (fs.existsSync(socket)) this.pulse = `unix:${socket}`;
      else this.why.sound = `PulseAudio did not start (${fs.readFileSync(path.join(dir, 'pulse.log'), 'utf8').trim().split('\n').pop()})`;
    }
  }

  env(extra = {}) {
    const env = { ...process.env, ...extra };
    if (this.display) env.DISPLAY = this.display;
    delete env.WAYLAND_DISPLAY;
    if (this.pulse) env.PULSE_SERVER = this.pulse;
    return env;
  }

  stop() { for (const c of this.children) if (c.exitCode === null) c.kill(); }
}

// ---- Chromium: playwright-core

const CHROMIUM = '/usr/bin/chromium';

export async function chromiumEngine(desktop, { width, height }) {
  if (!exists(CHROMIUM)) return { unavailable: `no ${CHROMIUM} (tools/install-deps.sh web-test installs it)` };
  const { chromium } = await import('playwright-core');
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
           '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  return {
    name: 'chromium', version: browser.version(), input: 'touch',
    open: (url) => page.goto(url),
    run: (body, ...args) => page.evaluate(([b, a]) => new Function(b).apply(null, a), [body, args]),
    press: (x, y) => touch('touchStart', x, y),
    move: (x, y) => touch('touchMove', x, y),
    release: () => touch('touchEnd'),
    screenshot: () => page.screenshot(),
    // The page's file picker, opened by `tap`, given `files` (paths; none: cancelled).
    async pick(tap, files) {
      const [chooser] = await Promise.all([page.waitForEvent('filechooser', { timeout: 10000 }), tap()]);
      await chooser.setFiles(files);
    },
    close: () => browser.close(),
  };
}

// ---- Gecko: firefox-esr through puppeteer-core (WebDriver BiDi)

const FIREFOX = '/usr/bin/firefox-esr';

export async function firefoxEngine(desktop, { width, height }) {
  if (!exists(FIREFOX)) return { unavailable: `no ${FIREFOX} (tools/install-deps.sh web-test installs it)` };
  if (!desktop.display) return { unavailable: `Firefox runs windowed here and ${desktop.why.display}` };
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chalkdots-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: FIREFOX, headless: false, userDataDir: profile, env: desktop.env(),
    extraPrefsFirefox: {
      'layout.css.devPixelsPerPx': '2',
      // a touch screen's events (and their page APIs), as on a tablet
      'dom.w3c_touch_events.enabled': 1, 'dom.w3c_touch_events.legacy_apis.enabled': true,
      // sound waits for the player's first input, as on a phone
      'media.autoplay.default': 1, 'media.autoplay.blocking_policy': 0,
      'browser.shell.checkDefaultBrowser': false, 'datareporting.policy.dataSubmissionEnabled': false,
    },
  });
  const page = (await browser.pages())[0] || await browser.newPage();
  await page.setViewport({ width, height });
  const context = () => page.mainFrame().browsingContext;
  const finger = { type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' } };
  // Firefox refuses a touch without its size and pressure.
  const down = { type: 'pointerDown', button: 0, width: 1, height: 1, pressure: 0.5 };
  const at = ([x, y]) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), width: 1, height: 1, pressure: 0.5 });
  return {
    name: 'firefox', version: await browser.version(), input: 'touch',
    open: (url) => page.goto(url),
    run: (body, ...args) => page.evaluate((b, a) => new Function(b).apply(null, a), body, args),
    press: (x, y) => context().performActions([{ ...finger, actions: [at([x, y]), down] }]),
    move: (x, y) => context().performActions([{ ...finger, actions: [at([x, y])] }]),
    release: () => context().performActions([{ ...finger, actions: [{ type: 'pointerUp', button: 0 }] }]),
    screenshot: async () => Buffer.from(await page.screenshot({ encoding: 'base64' }), 'base64'),
    // Firefox tells of the picker (WebDriver BiDi's input.fileDialogOpened); under
    // automation here it may dismiss the picker itself before a file is given.
    async pick(tap, files) {
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), tap()]);
      if (files.length) await chooser.accept(files);
      else await chooser.cancel();
    },
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// ---- WebKit: WebKitGTK's MiniBrowser through WebKitWebDriver (W3C WebDriver over HTTP)

const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
const MINIBROWSER = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/libexec/webkit2gtk-4.1/MiniBrowser'];

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

export async function webkitEngine(desktop, { width, height }) {
  const binary = MINIBROWSER.find(exists);
  if (!exists(WEBKIT_DRIVER) || !binary) return { unavailable: 'no WebKitWebDriver or MiniBrowser (tools/install-deps.sh web-test installs webkit2gtk-driver)' };
  if (!desktop.display) return { unavailable: `WebKitGTK needs a display and ${desktop.why.display}` };
  const port = await freePort();
  const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
    env: desktop.env({ GDK_SCALE: '2', GDK_BACKEND: 'x11' }),
    stdio: ['ignore', 'ignore', 'ignore'],
  });
  const call = async (method, where, body) => {
    const response = await fetch(`http://127.0.0.1:${port}${where}`, {
      method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (answer.value && answer.value.error) throw new Error(`WebDriver ${where}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  };
  let session;
  for (let i = 0; i < 50 && !session; ++i) {
    try {
      session = await call('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { binary, args: ['--automation'] } } } });
    } catch (e) {
      if (driver.exitCode !== null || i === 49) { driver.kill(); return { unavailable: `WebKitWebDriver did not start a session (${e.message})` }; }
      await sleep(100);
    }
  }
  const s = `/session/${session.sessionId}`;
  // The window's size to a viewport of width x height.
  await call('POST', `${s}/window/rect`, { width, height });
  const inner = await call('POST', `${s}/execute/sync`, { script: 'return [innerWidth, innerHeight]', args: [] });
  await call('POST', `${s}/window/rect`, { width: 2 * width - inner[0], height: 2 * height - inner[1] });
  const mouse = { type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' } };
  const at = ([x, y]) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' });
  return {
    name: 'webkit', version: session.capabilities.browserVersion, input: 'mouse',
    open: (url) => call('POST', `${s}/url`, { url }),
    run: (body, ...args) => call('POST', `${s}/execute/sync`, { script: body, args }),
    press: (x, y) => call('POST', `${s}/actions`, { actions: [{ ...mouse, actions: [at([x, y]), { type: 'pointerDown', button: 0 }] }] }),
    move: (x, y) => call('POST', `${s}/actions`, { actions: [{ ...mouse, actions: [at([x, y])] }] }),
    release: () => call('POST', `${s}/actions`, { actions: [{ ...mouse, actions: [{ type: 'pointerUp', button: 0 }] }] }),
    screenshot: async () => Buffer.from(await call('GET', `${s}/screenshot`), 'base64'),
    // Under automation WebKit answers a page's picker itself (with the files WebDriver gave,
    // else cancelled) and tells WebDriver nothing: the files go to the page's file input
    // the tap made, as WebDriver gives files to one. No files: nothing to do here.
    async pick(tap, files) {
      // The input of an earlier, unanswered ask may still be there: the new one is unmarked.
      await call('POST', `${s}/execute/sync`, { script: 'document.querySelectorAll("input[type=file]").forEach(function (i) { i.dataset.seen = 1; })', args: [] });
      await tap();
      let problem = 'the tap made no file input';
      for (let i = 0; i < 50; ++i) {
        const input = await call('POST', `${s}/element`, { using: 'css selector', value: 'input[type=file]:not([data-seen])' }).catch(() => null);
        if (input && !files.length) return 'WebKit under WebDriver cancels a picker without telling the page';
        if (input) {
          // An element WebKit's driver found a moment ago can be stale to it: found again.
          const sent = await call('POST', `${s}/element/${Object.values(input)[0]}/value`, { text: files.join('\n') }).then(() => true, (e) => {
            problem = e.message;
            return false;
          });
          if (sent) return undefined;
        }
        await sleep(100);
      }
      throw new Error(problem);
    },
    async close() {
      await call('DELETE', s).catch(() => {});
      driver.kill();
    },
  };
}

export const ENGINES = { chromium: chromiumEngine, webkit: webkitEngine, firefox: firefoxEngine };

// The version a Debian package says it is (for the report), or ''.
export function packageVersion(name) {
  const r = spawnSync('dpkg-query', ['-W', '-f=${Version}', name], { encoding: 'utf8' });
  return r.status === 0 ? r.stdout : '';
}
