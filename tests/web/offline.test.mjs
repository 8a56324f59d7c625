// Offline: after one visit the service worker has the page's files, so the
// course starts with no network; a new build replaces them on the next visit.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { MENU, launch, openCourse, serve, waitEnded, webDir } from './browser.mjs';

let dir;
before(() => {
  dir = mkdtempSync(join(tmpdir(), 'trigcourse-web-'));
  cpSync(webDir, dir, { recursive: true });
});
after(() => rmSync(dir, { recursive: true, force: true }));

const QUERY = `?silent&keys=${encodeURIComponent(MENU)}`;

// Waits until this build's service worker is active with its cache.
async function cached(page, build) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async (b) => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === 'trigcourse-' + b;
  }, build);
}
const newBuild = (page) => page.evaluate(() => document.querySelector('meta[name=build]') !== null);
const buildOf = () => /const BUILD = '([0-9a-f]+)'/.exec(readFileSync(join(dir, 'sw.js'), 'utf8'))[1];

test('after one visit the course starts and reaches the menu with no network', async () => {
  const server = await serve(dir);
  const browser = await launch();
  try {
    const page = await openCourse(browser.context, server.url, QUERY);
    await cached(page, buildOf());
    await waitEnded(page);
    await server.close();
    await browser.context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.trigcourseStats && window.trigcourseStats.state === 'ready');
    await page.click('#overlay');
    await waitEnded(page);
    assert.match(await page.locator('#screen-text').textContent(), /MAIN MENU/);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('a new build replaces the cached files on the next visit', async () => {
  const server = await serve(dir);
  const browser = await launch();
  try {
    const page = await openCourse(browser.context, server.url, QUERY, { start: false });
    const first = buildOf();
    await cached(page, first);
    // A new build: another page and another service worker.
    const html = readFileSync(join(dir, 'index.html'), 'utf8').replace('<head>', '<head><meta name="build" content="new">');
    writeFileSync(join(dir, 'index.html'), html);
    const second = first.split('').reverse().join('');
    writeFileSync(join(dir, 'sw.js'), readFileSync(join(dir, 'sw.js'), 'utf8').replace(first, second));
    await page.reload();
    assert.equal(await newBuild(page), true);
    await cached(page, second);
    await server.close();
    await browser.context.setOffline(true);
    await page.reload();
    assert.equal(await newBuild(page), true);
  } finally {
    await browser.close();
  }
});

test('every text page opens with no network after one visit, and what is not kept says so', async () => {
  const server = await serve(dir);
  const browser = await launch();
  try {
    const page = await openCourse(browser.context, server.url, QUERY, { start: false });
    await cached(page, buildOf());
    await server.close();
    await browser.context.setOffline(true);
    const response = await page.goto(server.url + 'index.html?pages&lang=es');
    assert.equal(response.status(), 200);
    await page.waitForFunction(() => window.trigcourseStats.state === 'ended');
    assert.equal(await page.locator('#text-pages canvas').count(), 80);
    assert.match(await page.locator('#S06 .for-readers').textContent(), /^MENÚ PRINCIPAL$/m);
    const missing = await page.goto(server.url + 'no-such-page.html');
    assert.equal(missing.status(), 503);
    assert.match(await page.locator('body').textContent(), /not kept for use without a network/);
  } finally {
    await browser.close();
  }
});
