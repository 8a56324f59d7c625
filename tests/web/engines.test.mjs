// The course in each of the three browser engines, as the served folder and
// as the one file opened from the disk: the real keyboard takes it to the
// menu, a lesson's page, back with Alt, to the menu with Ctrl and into an
// answer, and after each run of keys the screen is the headless host's for
// the same keys (the canvas pixel for pixel where a picture is compared).
// On the real clock, the start gesture starts the sound. And what a
// teacher's server may get wrong: .wasm without its type, text pages with
// no charset.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { ENGINES, INTRO, MENU, TITLE_PASSES, difference, headless, pagePixels, serve, startEngine, webDir } from './browser.mjs';

// Each step's keys, and the same as the headless script types them.
const STEPS = [
  { name: 'the main menu', keys: INTRO, script: INTRO.join(' '), picture: true },
  { name: 'a text page of lesson A', keys: ['a', 'x'], script: 'a x', picture: true },
  { name: 'Alt backs up one page', keys: ['Alt'], script: 'Alt' },
  { name: 'Ctrl goes to the main menu', keys: ['x', 'Control'], script: 'x Ctrl' },
  { name: 'Ctrl held with a key goes to the main menu', keys: ['a', 'x', 'Control+x'], script: 'a x Ctrl Ctrl+x' },
  { name: 'an answer typed in lesson F', keys: ['f', 'Enter', '3', '9', 'Backspace', 'Enter', '4', 'Enter'],
    script: 'f Enter 3 9 Backspace Enter 4 Enter', picture: true },
];

const settled = () => window.trigcourseHost.settled();
const state = () => window.trigcourseStats && window.trigcourseStats.state;

async function walkThrough(page) {
  await page.waitFor(() => window.trigcourseStats && window.trigcourseStats.state === 'ready');
  await page.click('#overlay');
  await page.waitFor(settled);
  let script = TITLE_PASSES;
  for (const step of STEPS) {
    for (const k of step.keys) {
      await page.press(k);
      await page.waitFor(settled);
    }
    script += ' ' + step.script;
    const expected = headless(script);
    assert.equal(await page.evaluate(() => window.trigcourseText), expected.dump,
      `${page.engine}: ${step.name}`);
    if (step.picture) assert.equal(difference(await pagePixels(page), expected.png.pixels), null, `${page.engine}: ${step.name}`);
  }
  assert.equal(await page.evaluate(state), 'running');
  assert.deepEqual(await page.pageErrors(), []);
}

// ctest runs each engine as a test of its own (TRIGCOURSE_ENGINE), side by side.
const engines = process.env.TRIGCOURSE_ENGINE ? [process.env.TRIGCOURSE_ENGINE] : ENGINES;
for (const engine of engines) {
  describe(engine, () => {
    let server, browser;
    before(async () => { server = await serve(); browser = await startEngine(engine); });
    after(async () => { await browser?.close(); await server?.close(); });

    test('the served folder: menu, lesson page, Alt, Ctrl and an answer as headless', async () => {
      const page = await browser.open(server.url + 'index.html?silent&clock=virtual');
      await walkThrough(page);
      await page.close();
    });

    test('the one file from the disk: the same, with nothing fetched', async () => {
      const page = await browser.open(pathToFileURL(join(webDir, 'trigcourse.html')).href + '?silent&clock=virtual');
      await walkThrough(page);
      const fetched = await page.evaluate(() =>
        performance.getEntriesByType('resource').map((e) => e.name).filter((n) => !n.startsWith('data:')));
      assert.deepEqual(fetched, []);
      await page.close();
    });

    for (const [what, address] of [['the served folder', () => server.url + 'index.html?no-offline'],
      ['the one file, opened as a double click opens it', () => pathToFileURL(join(webDir, 'trigcourse.html')).href]]) {
      test(`${what}: the start gesture starts the sound`, async () => {
        const page = await browser.open(address());
        await page.waitFor(() => window.trigcourseStats && window.trigcourseStats.state === 'ready');
        assert.equal(await page.evaluate(() => window.trigcourseAudio === undefined), true);
        await page.click('#overlay');
        await page.waitFor(() => window.trigcourseAudio && window.trigcourseAudio.context.state === 'running');
        // The title music reaches WebAudio.
        await page.waitFor(() => window.trigcourseStats.audioBuffers > 0);
        await page.close();
      });
    }

    for (const type of ['application/wasm', 'application/octet-stream']) {
      test(`.wasm sent as ${type}: fetched once, and the course runs`, async () => {
        const requests = [];
        const other = await serve(webDir, { types: { '.wasm': type }, requests });
        try {
          const page = await browser.open(other.url + `index.html?no-offline&silent&keys=${encodeURIComponent(MENU)}`);
          await page.waitFor(() => window.trigcourseStats && window.trigcourseStats.state === 'ready');
          await page.click('#overlay');
          await page.waitFor(() => window.trigcourseStats.state === 'ended', [], { timeout: 60000 });
          assert.equal(await page.evaluate(() => window.trigcourseStats.exitCode), 0);
          assert.match(await page.evaluate(() => window.trigcourseText), /MAIN MENU/);
          assert.deepEqual(requests.filter((r) => r.endsWith('.wasm')), ['/trigcourse.wasm']);
          await page.close();
        } finally {
          await other.close();
        }
      });
    }

    test('a text page reads right from a server that names no charset', async () => {
      const other = await serve(webDir, { types: { '.txt': 'text/plain' } });
      try {
        const page = await browser.open(other.url + 'pages/S06.txt');
        const shown = await page.evaluate(() => document.body.textContent);
        const file = readFileSync(join(webDir, 'pages/S06.txt'), 'utf8').replace(/^\uFEFF/, '');
        assert.match(file, /MAIN MENU/);
        assert.equal(shown.trimEnd(), file.trimEnd());
        await page.close();
      } finally {
        await other.close();
      }
    });
  });
}
