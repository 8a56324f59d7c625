// The page's controls as a touch user meets them (a touch-enabled Chromium,
// on the virtual clock): each button at each kind of place, and each
// character of the on-screen keyboard's field, leave the screen and the
// sounds the headless host gives for the key they stand for.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { INTRO, TITLE_PASSES, headless, launch, openCourse, screenText, serve, settle } from './browser.mjs';

describe("the page's controls", () => {
  let server, browser;
  before(async () => { server = await serve(); browser = await launch({ hasTouch: true }); });
  after(async () => { await browser.close(); await server.close(); });

  const MENU = `${TITLE_PASSES} ${INTRO.join(' ')}`;
  const xs = (n) => Array(n).fill('x');
  // The page takes each key once the program waits for one (the tests wait
  // for that); a pause on the way passes by itself. The headless script does
  // the same when each key comes long after the one before it.
  const waited = (keys) => keys.map((k) => `wait:999 ${k}`).join(' ');
  // Places, each reached by keys whose names both Playwright and the headless
  // script know. At the answers a digit is typed first.
  const PLACES = [
    { name: 'a text page', keys: ['Enter', 'Enter', 'Enter'] },
    { name: 'a graphics page', keys: [...INTRO, 'e', 'x'] },
    { name: "lesson F's number field", keys: [...INTRO, 'f', 'Enter', '1'] },
    { name: "lesson E's entry", keys: [...INTRO, 'e', ...xs(3), 'c', '1'] },
    { name: "lesson E's second entry", keys: [...INTRO, 'e', ...xs(3), 'c', '3', 'Enter', '1'] },
    { name: "lesson E's entry of the hypotenuse", keys: [...INTRO, 'e', ...xs(3), 'a', '1'] },
    { name: "lesson G's angle prompt", keys: [...INTRO, 'g', ...xs(20), '1'] },
    { name: "lesson G's length prompt", keys: [...INTRO, 'g', ...xs(20), '3', '0', 'Enter', 'a', '1'] },
  ];
  const BUTTONS = [
    { id: 'next', key: 'Space' },
    { id: 'back', key: 'Alt+Enter' },
    { id: 'menu', key: 'Ctrl+Enter' },
  ];

  // What sounded, in order, without the times: on the virtual clock time
  // does not pass while a test's key is on its way.
  const kinds = (log) => log.split('\n').filter(Boolean).map((l) => l.split(' ').slice(1).join(' '));

  async function course() {
    const page = await openCourse(browser.context, server.url, '?silent&clock=virtual');
    await settle(page);
    return page;
  }

  async function pressEach(page, keys) {
    for (const k of keys) { await page.keyboard.press(k); await settle(page); }
  }

  async function sameAsHeadless(page, script, what) {
    const expected = headless(script);
    assert.equal(await screenText(page), expected.dump, what);
    assert.deepEqual(kinds((await page.evaluate(() => window.trigcourseSounds)).join('')), kinds(expected.sounds), what);
  }


  // The field behind the Keyboard button, as a phone's keyboard fills it:
  // text as input events, Enter and Backspace as keys. One character at a
  // time, each once the program waits for the next.
  async function typeOnScreen(page, text) {
    for (const ch of text) {
      await page.locator('#typing').evaluate((f, c) => {
        f.value += c;
        f.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: c, bubbles: true }));
      }, ch);
      await settle(page);
    }
  }
  async function eraseOnScreen(page, times) {
    for (let i = 0; i < times; i++) await page.keyboard.press('Backspace');
    await settle(page);
  }

  // Every character the field knows a key for, in pieces short enough for an
  // answer; each piece is compared, then erased.
  const CHARACTERS = ['-12.5', '+3,4', '0=9/8', '7*6^', '( 5)', 'abcdefg', 'hijklmn', 'opqrstu', 'vwxyz',
    'ABCDEFG', 'HIJKLMN', 'OPQRSTU', 'VWXYZ'];
  const ANSWERS = [
    { name: "lesson F's number field", keys: [...INTRO, 'f', 'Enter'] },
    { name: "lesson E's entry", keys: [...INTRO, 'e', ...xs(3), 'c'] },
  ];
  const quoted = (ch) => (ch === " " ? "Space" : `"${ch}"`);

  // Each of these has a page of its own on the virtual clock, so a few run
  // side by side; the composition tests below drive Chromium's IME, which
  // types into whichever page has the focus, so they run with no other.
  describe('buttons and characters', { concurrency: 4 }, () => {
    for (const place of PLACES) {
      test(`Next, Back and Menu at ${place.name} send the space bar, Alt+Enter and Ctrl+Enter`, async () => {
        for (const button of BUTTONS) {
          const page = await course();
          await pressEach(page, place.keys);
          await page.tap('#' + button.id);
          await settle(page);
          // The next page's wait finds no modifier held.
          await page.keyboard.press('Enter');
          await settle(page);
          await sameAsHeadless(page, `${TITLE_PASSES} ${waited([...place.keys, button.key, 'Enter'])}`, button.id);
          assert.deepEqual(page.errors, []);
          await page.close();
        }
      });
    }

    for (const answer of ANSWERS) {
      test(`every character of the on-screen keyboard types as headless types it, at ${answer.name}`, async () => {
        const page = await course();
        await pressEach(page, answer.keys);
        await page.tap('#keyboard');
        let script = `${TITLE_PASSES} ${waited(answer.keys)}`;
        for (const piece of CHARACTERS) {
          await typeOnScreen(page, piece);
          script += ` ${waited([...piece].map(quoted))}`;
          await sameAsHeadless(page, script, `after ${piece}`);
          await eraseOnScreen(page, piece.length);
          script += ' Backspace'.repeat(piece.length);
        }
        await sameAsHeadless(page, script, 'after erasing');
        await page.close();
      });
    }
  });


  // A phone's predictive text composes "3", then "30", and commits "30": the
  // course gets 30 once. The composition comes from Chromium's own IME input.
  for (const answer of ANSWERS) {
    test(`a composed answer is typed once, when it is committed, at ${answer.name}`, async () => {
      const page = await course();
      await pressEach(page, answer.keys);
      await page.tap('#keyboard');
      const ime = await browser.context.newCDPSession(page);
      await ime.send('Input.imeSetComposition', { text: '3', selectionStart: 1, selectionEnd: 1 });
      await ime.send('Input.imeSetComposition', { text: '30', selectionStart: 2, selectionEnd: 2 });
      await ime.send('Input.insertText', { text: '30' });
      await settle(page);
      await sameAsHeadless(page, `${TITLE_PASSES} ${waited([...answer.keys, '3', '0'])}`, 'the committed 30');
      await page.keyboard.press('Enter');
      await settle(page);
      await sameAsHeadless(page, `${TITLE_PASSES} ${waited([...answer.keys, '3', '0', 'Enter'])}`, 'the answer 30');
      await page.close();
    });
  }

  test('the field is large enough that a phone does not zoom in', async () => {
    const page = await course();
    const size = await page.locator('#typing').evaluate((f) => parseFloat(getComputedStyle(f).fontSize));
    assert.ok(size >= 16, `${size} px`);
    await page.close();
  });

  test('the phone\'s keyboard offers digits where the course reads a number, letters elsewhere', async () => {
    const page = await course();
    const mode = () => page.locator('#typing').evaluate((f) => f.inputMode);
    const walk = [
      { keys: INTRO, mode: 'text', where: 'the menu' },
      { keys: ['f', 'Enter'], mode: 'decimal', where: "lesson F's field" },
      { keys: ['Control'], mode: 'text', where: 'the menu again' },
      { keys: ['e', ...xs(3)], mode: 'text', where: "lesson E's choice of a formula" },
      { keys: ['c'], mode: 'decimal', where: "lesson E's entry" },
      { keys: ['Control+Enter', 'g', ...xs(20)], mode: 'decimal', where: "lesson G's angle prompt" },
      { keys: ['Backspace', '3', '0', 'Enter'], mode: 'text', where: "lesson G's choice of a side" },
      { keys: ['a'], mode: 'decimal', where: "lesson G's length prompt" },
    ];
    for (const step of walk) {
      await pressEach(page, step.keys);
      assert.equal(await mode(), step.mode, step.where);
    }
    await page.close();
  });
});
