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

// Serves `dir` on an ephemeral port of localhost; `offline()` makes it refuse.
export function serve(dir = webDir) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    let file = join(dir, path);
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!file.startsWith(dir) || !existsSync(file)) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    res.end(readFileSync(file));
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => {
    ok({ url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((c) => server.close(c)) });
  }));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  if (existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  for (const d of (process.env.PATH || '').split(':')) if (existsSync(join(d, 'chromium'))) return join(d, 'chromium');
  throw new Error('chromium not found: install the Debian package chromium');
}

// A fresh Chromium with a profile of its own, removed when it closes.
export async function launch(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'trigcourse-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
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
