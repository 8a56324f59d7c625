// What the web tests share: the built page served on localhost, Debian's
// Chromium driven by Playwright, the native headless run of the same script
// to compare with, and a PNG reader for its screenshots.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

export const root = resolve(new URL('../..', import.meta.url).pathname);
export const webDir = process.env.TRIGCOURSE_WEB_DIR || join(root, 'build/web');
export const native = process.env.TRIGCOURSE_NATIVE || join(root, 'build/debug/trigcourse');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
};

// Serves `dir` on an ephemeral port of localhost. `types` puts other
// Content-Types by file extension (as a server that does not know one
// would); each request's path is added to `requests` when given.
export function serve(dir = webDir, { types = {}, requests = null } = {}) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    if (requests) requests.push(path);
    let file = join(dir, path);
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!file.startsWith(dir) || !existsSync(file)) { res.writeHead(404).end(); return; }
    const type = { ...TYPES, ...types }[extname(file)] || 'application/octet-stream';
    res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' });
    res.end(readFileSync(file));
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => {
    ok({ url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((c) => { server.close(c); server.closeAllConnections(); }) });
  }));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  if (existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  for (const d of (process.env.PATH || '').split(':')) if (existsSync(join(d, 'chromium'))) return join(d, 'chromium');
  throw new Error('chromium not found: install the Debian package chromium');
}

// The browser's preferred languages in every test, whatever the machine's
// locale: the page follows them.
export const ENGLISH_BROWSER = ['en-US', 'en'];

// A fresh Chromium with a profile of its own, removed when it closes;
// `languages` are the browser's preferred ones.
export async function launch({ languages = ENGLISH_BROWSER, ...options } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'trigcourse-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
      `--accept-lang=${languages.join(',')}`],
    viewport: { width: 1000, height: 800 },
    ...options,
  });
  const close = async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); };
  return { context, close };
}

// Opens the page with `query` and gives the start gesture, as a student would.
export async function openCourse(context, url, query = '', { start = true } = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.errors = errors;
  await page.goto(url + 'index.html' + query);
  await page.waitForFunction(() => window.trigcourseStats && window.trigcourseStats.state === 'ready');
  if (start) await page.click('#overlay');
  return page;
}

export const waitEnded = (page, timeout = 60000) =>
  page.waitForFunction(() => window.trigcourseStats.state === 'ended', null, { timeout });

// Waits until the screen's text (as screen readers get it) contains `text`.
export const waitText = (page, text, timeout = 30000) =>
  page.waitForFunction((t) => window.trigcourseText.includes(t), text, { timeout });

// The canvas as display colours, one byte a pixel (0xRRGGBB through the palette).
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let bytes = '';
    for (let i = 0; i < data.length; i += 8192) bytes += String.fromCharCode(...data.subarray(i, i + 8192));
    return btoa(bytes);
  });
  const rgba = Buffer.from(base64, 'base64');
  const out = new Uint32Array(rgba.length / 4);
  for (let i = 0; i < out.length; i++) out[i] = (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2];
  return out;
}

// The pixels of the headless host's screenshots (8-bit indexed, unfiltered) as 0xRRGGBB.
export function readPng(file) {
  const data = readFileSync(file);
  let pos = 8, palette = [], idat = [], width = 0, height = 0;
  while (pos < data.length) {
    const length = data.readUInt32BE(pos), kind = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (kind === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); }
    if (kind === 'PLTE') for (let i = 0; i < body.length; i += 3) palette.push((body[i] << 16) | (body[i + 1] << 8) | body[i + 2]);
    if (kind === 'IDAT') idat.push(body);
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const out = new Uint32Array(width * height);
  for (let y = 0; y < height; y++) {
    if (raw[y * (width + 1)] !== 0) throw new Error(`${file}: a filtered row`);
    for (let x = 0; x < width; x++) out[y * width + x] = palette[raw[y * (width + 1) + 1 + x]];
  }
  return { width, height, pixels: out };
}

// The native headless run of `script` (with /S): screenshot, dump and sound log.
export function headless(script, args = ['/S']) {
  const dir = mkdtempSync(join(tmpdir(), 'trigcourse-headless-'));
  try {
    const shot = join(dir, 'shot.png'), log = join(dir, 'sounds.log');
    const dump = execFileSync(native, ['--headless', ...args, '--keys', script, '--dump', '--screenshot', shot,
      '--sound-log', log], { encoding: 'utf8' });
    return { dump, png: readPng(shot), sounds: readFileSync(log, 'utf8') };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Where two pictures differ: the count and the first pixel, for a message.
export function difference(a, b, width = 640) {
  let count = 0, first = -1;
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    if (a[i] !== b[i]) { count++; if (first < 0) first = i; }
  }
  return count === 0 ? null : `${count} pixels differ, the first at x ${first % width}, y ${Math.floor(first / width)}`;
}

// Waits until the program has taken every key and waits for another (on the
// virtual clock, where only a wanted key stops time).
export const settle = (page) => page.waitForFunction(() => window.trigcourseHost.settled());

// Presses each key on the real keyboard (Playwright's names), one at a time.
export async function press(page, ...keys) {
  for (const k of keys) {
    await page.keyboard.press(k);
    await settle(page);
  }
}

// The whole screen as text, as the headless dump writes it (the screen
// readers get its words alone, in #screen-text).
export const screenText = (page) => page.evaluate(() => window.trigcourseText);
export const MENU = 'Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter';
// The same for a page on the virtual clock, where the title's pauses pass by
// themselves before a key is pressed: the headless script waits them out.
export const TITLE_PASSES = 'wait:200';
export const INTRO = ['Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter'];

// ----- The three engines behind one page object
// Chromium through Playwright, Firefox ESR through Puppeteer over WebDriver
// BiDi, WebKitGTK's MiniBrowser through WebKitWebDriver (Selenium) on a
// virtual X server: all Debian's browsers, nothing downloaded. A page object
// has goto, evaluate (a function and its JSON arguments, run in the page;
// a promise is awaited), waitFor (the same, until it gives a true value),
// click (a CSS selector), press (Playwright's key names, such as "Enter",
// "a", "Control+x"), pageErrors (the uncaught errors of the page's
// scripts; in WebKit those after the page loaded) and close.
export const ENGINES = ['chromium', 'firefox', 'webkit'];
const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';
const MINIBROWSER = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const call = (fn, args) => `(${fn})(...${JSON.stringify(args)})`;
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

function pageObject(engine, impl) {
  const page = {
    engine,
    errors: [],
    pageErrors: async () => page.errors,
    ...impl,
    async waitFor(fn, args = [], { timeout = 30000 } = {}) {
      const end = Date.now() + timeout;
      for (;;) {
        const value = await page.evaluate(fn, ...args);
        if (value) return value;
        if (Date.now() > end) throw new Error(`${engine}: timed out waiting for ${fn}`);
        await sleep(25);
      }
    },
    async press(...keys) {
      for (const k of keys) await impl.pressOne(k);
    },
  };
  return page;
}

async function chromiumEngine(languages) {
  const { context, close } = await launch({ languages });
  return {
    async open(url) {
      const p = await context.newPage();
      const page = pageObject('chromium', {
        goto: (u) => p.goto(u),
        evaluate: (fn, ...args) => p.evaluate(call(fn, args)),
        click: (selector) => p.click(selector),
        pressOne: (key) => p.keyboard.press(key),
        close: () => p.close(),
      });
      p.on('pageerror', (e) => page.errors.push(String(e)));
      await page.goto(url);
      return page;
    },
    close,
  };
}

async function firefoxEngine(languages) {
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = mkdtempSync(join(tmpdir(), 'trigcourse-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', executablePath: FIREFOX, headless: true, userDataDir: profile,
    // Sound only after a gesture, as a student's Firefox has it; and a
    // stand-in sound card (Firefox's mock audio backend): this machine has
    // none, and without one an AudioContext never runs.
    extraPrefsFirefox: { 'media.autoplay.default': 1, 'media.cubeb.force_mock_context': true,
      'intl.accept_languages': languages.join(', ') },
  });
  return {
    async open(url) {
      const p = await browser.newPage();
      await p.setViewport({ width: 1000, height: 800 });
      const page = pageObject('firefox', {
        goto: (u) => p.goto(u),
        evaluate: (fn, ...args) => p.evaluate(call(fn, args)),
        click: (selector) => p.click(selector),
        async pressOne(key) {
          const parts = key.split('+');
          const main = parts.pop();
          for (const m of parts) await p.keyboard.down(m);
          await p.keyboard.press(main);
          for (const m of parts.reverse()) await p.keyboard.up(m);
        },
        close: () => p.close(),
      });
      p.on('pageerror', (e) => page.errors.push(String(e)));
      await page.goto(url);
      return page;
    },
    async close() { await browser.close(); rmSync(profile, { recursive: true, force: true }); },
  };
}

// A virtual X server of its own for the browsers that need a display.
async function startXvfb() {
  const { spawn } = await import('node:child_process');
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((ok, fail) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => { text += d; if (text.includes('\n')) ok(':' + text.trim()); });
    xvfb.on('exit', (code) => fail(new Error(`Xvfb ended (${code})`)));
  });
  return { display, stop: () => xvfb.kill() };
}

async function freePort() {
  const { createServer: netServer } = await import('node:net');
  return new Promise((ok) => { const s = netServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => ok(port)); }); });
}

// WebKitGTK takes the browser's languages from the system's locale, and
// its driver has no say in them: its page has the machine's.
async function webkitEngine(languages) {
  if (languages !== ENGLISH_BROWSER) throw new Error('webkit: the browser\'s languages cannot be chosen');
  const { spawn } = await import('node:child_process');
  const { Builder, By, Key } = await import('selenium-webdriver');
  const x = await startXvfb();
  const port = await freePort();
  // The locale C: languages no edition is written in, whatever the machine's.
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore',
    env: { ...process.env, DISPLAY: x.display, LC_ALL: 'C.UTF-8', LANGUAGE: '' } });
  const server = `http://127.0.0.1:${port}`;
  for (let i = 0; ; i++) {
    try { if ((await fetch(server + '/status')).ok) break; } catch (e) { if (i > 200) throw e; }
    await sleep(25);
  }
  const KEYS = { Enter: Key.ENTER, Backspace: Key.BACK_SPACE, Control: Key.CONTROL, Alt: Key.ALT, Shift: Key.SHIFT,
    Escape: Key.ESCAPE, Tab: Key.TAB, Space: Key.SPACE, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT };
  const driver = await new Builder().usingServer(server).withCapabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
  }).build();
  return {
    // One page at a time: the driver's window.
    async open(url) {
      const page = pageObject('webkit', {
        // WebKitWebDriver reports no script errors: the page collects them,
        // from when it has loaded.
        async goto(u) {
          await driver.get(u);
          await driver.executeScript(`window.trigcourseErrors = [];
            addEventListener('error', (e) => trigcourseErrors.push(String(e.message)));
            addEventListener('unhandledrejection', (e) => trigcourseErrors.push(String(e.reason)));`);
        },
        pageErrors: () => driver.executeScript('return window.trigcourseErrors;'),
        evaluate: (fn, ...args) => driver.executeScript(`return ${call(fn, args)};`),
        click: async (selector) => (await driver.findElement(By.css(selector))).click(),
        async pressOne(key) {
          const parts = key.split('+').map((k) => KEYS[k] || k);
          const main = parts.pop();
          let a = driver.actions();
          for (const m of parts) a = a.keyDown(m);
          a = a.keyDown(main).keyUp(main);
          for (const m of parts.reverse()) a = a.keyUp(m);
          await a.perform();
        },
        close: () => driver.get('about:blank'),
      });
      await page.goto(url);
      return page;
    },
    async close() {
      await driver.quit().catch(() => {});
      driverProcess.kill();
      x.stop();
    },
  };
}

// Starts a browser of `engine` (one of ENGINES) whose preferred languages
// are `languages`.
export function startEngine(engine, { languages = ENGLISH_BROWSER } = {}) {
  const start = { chromium: chromiumEngine, firefox: firefoxEngine, webkit: webkitEngine }[engine];
  if (!start) throw new Error(`no engine ${engine}`);
  return start(languages);
}

// A canvas (the course's screen unless another is named) as 0xRRGGBB,
// through any page object.
export async function pagePixels(page, selector = '#screen') {
  const base64 = await page.evaluate((s) => {
    const c = document.querySelector(s);
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let bytes = '';
    for (let i = 0; i < data.length; i += 8192) bytes += String.fromCharCode(...data.subarray(i, i + 8192));
    return btoa(bytes);
  }, selector);
  const rgba = Buffer.from(base64, 'base64');
  const out = new Uint32Array(rgba.length / 4);
  for (let i = 0; i < out.length; i++) out[i] = (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2];
  return out;
}

// Text pages `ids` of an edition's page export, as the native program draws
// them: each as readPng reads it.
export function exportedPages(edition, ids) {
  const dir = mkdtempSync(join(tmpdir(), 'trigcourse-pages-'));
  try {
    execFileSync(native, ['--export-pages', join(dir, 'pages'), '--lang', edition]);
    return Object.fromEntries(ids.map((id) => [id, readPng(join(dir, 'pages', id + '.png'))]));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
