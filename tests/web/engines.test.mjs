// The course in each of the three browser engines, as the served folder and
// as the one file opened from the disk: the real keyboard takes it to the
// menu, a lesson's page, back with Alt, to the menu with Ctrl and into an
// answer, and after each run of keys the screen is the headless host's for
// the same keys (the canvas pixel for pixel where a picture is compared).
// On the real clock, the start gesture starts the sound. And what a
// teacher's server may get wrong: .wasm without its type. Every text page
// at once, for a teacher. Each edition by ?lang=, and by the browser's languages where
// the browser lets a test choose them: there the English runs say ?lang=en.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { ENGINES, INTRO, MENU, TITLE_PASSES, difference, exportedPages, headless, pagePixels, serve, startEngine, webDir }
  from './browser.mjs';

// The browser's languages: the first names no edition, the second French
// as Canada writes it. WebKitGTK's cannot be chosen.
const BROWSER_LANGUAGES = { chromium: ['it', 'fr-CA', 'en'], firefox: ['it', 'fr-CA', 'en'] };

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

// Two German text pages, the help page and the menu, as the native program draws them.
const exported = exportedPages('de', ['S05', 'S06']);

const oneFile = () => pathToFileURL(join(webDir, 'trigcourse.html')).href;

// Starts the page and goes to the main menu; there the screen is the
// headless run's in `edition`, text and pixels, and the page speaks its
// language.
async function menuIn(page, edition) {
  await page.waitFor(() => window.trigcourseStats && window.trigcourseStats.state === 'ready');
  await page.click('#overlay');
  await page.waitFor(settled);
  for (const k of INTRO) {
    await page.press(k);
    await page.waitFor(settled);
  }
  const expected = headless(`${TITLE_PASSES} ${INTRO.join(' ')}`, ['/S', '--lang', edition]);
  assert.equal(await page.evaluate(() => window.trigcourseText), expected.dump, `${page.engine} ${edition}`);
  assert.equal(difference(await pagePixels(page), expected.png.pixels), null, `${page.engine} ${edition}`);
  assert.equal(await page.evaluate(() => document.documentElement.lang), edition);
  assert.equal(await page.evaluate((e) => document.getElementById('lang-' + e).getAttribute('aria-pressed'), edition), 'true');
  assert.deepEqual(await page.pageErrors(), []);
}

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
    const languages = BROWSER_LANGUAGES[engine];
    before(async () => { server = await serve(); browser = await startEngine(engine, languages ? { languages } : {}); });
    after(async () => { await browser?.close(); await server?.close(); });

    test('the served folder: menu, lesson page, Alt, Ctrl and an answer as headless', async () => {
      const page = await browser.open(server.url + 'index.html?silent&clock=virtual&lang=en');
      await walkThrough(page);
      await page.close();
    });

    test('the one file from the disk: the same, with nothing fetched', async () => {
      const page = await browser.open(oneFile() + '?silent&clock=virtual&lang=en');
      await walkThrough(page);
      const fetched = await page.evaluate(() =>
        performance.getEntriesByType('resource').map((e) => e.name).filter((n) => !n.startsWith('data:')));
      assert.deepEqual(fetched, []);
      await page.close();
    });

    for (const [what, address] of [['the served folder', () => server.url + 'index.html?no-offline'],
      ['the one file, opened as a double click opens it', oneFile]]) {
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
          const page = await browser.open(other.url + `index.html?no-offline&silent&lang=en&keys=${encodeURIComponent(MENU)}`);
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

    // Every edition in every engine: English above (?lang=en), French by
    // the browser's languages where they can be chosen, the rest here.
    const byQuery = [['es', () => server.url + 'index.html'], ['de', oneFile], ...(languages ? [] : [['fr', oneFile]])];
    test('?lang= opens each edition at its main menu, in the folder and the one file', async () => {
      for (const [edition, address] of byQuery) {
        const page = await browser.open(`${address()}?silent&clock=virtual&lang=${edition}`);
        await menuIn(page, edition);
        await page.close();
      }
    });

    if (languages) {
      test('without ?lang= of an edition, the first of the browser\'s languages the course is written in: French for fr-CA', async () => {
        const page = await browser.open(server.url + 'index.html?silent&clock=virtual&lang=it');
        await menuIn(page, 'fr');
        await page.close();
      });
    }

    test('?pages: every text page of the edition, each as the page export draws it, in the folder and the one file', async () => {
      for (const address of [() => server.url + 'index.html', oneFile]) {
        const page = await browser.open(`${address()}?pages&lang=de`);
        await page.waitFor(() => window.trigcourseStats && window.trigcourseStats.state === 'ended');
        const figures = await page.evaluate(() => [...document.querySelectorAll('#text-pages figure')]
          .map((f) => [f.id, f.querySelector('canvas').getAttribute('aria-label')]));
        assert.equal(figures.length, 80);
        assert.deepEqual(figures[5], ['S06', 'HAUPTMENÜ']);
        for (const id of ['S05', 'S06']) {
          assert.equal(difference(await pagePixels(page, `#${id} canvas`), exported[id].pixels), null, `${page.engine} ${id}`);
        }
        // In place of the course's screen and its controls, which take no room.
        assert.deepEqual(await page.evaluate(() => ['screen', 'next', 'lang-en', 'help']
          .filter((id) => document.getElementById(id).getClientRects().length > 0)), []);
        assert.deepEqual(await page.pageErrors(), []);
        await page.close();
      }
    });
  });
}
