// Touch and the buttons under the screen, in a touch-enabled Chromium: they
// send the keys the keyboard would, so each leaves the screen headless
// shows for those keys.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { INTRO, TITLE_PASSES, headless, launch, openCourse, screenText, serve, settle } from './browser.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch({ hasTouch: true }); });
after(async () => { await browser.close(); await server.close(); });

const MENU = `${TITLE_PASSES} ${INTRO.join(' ')}`;

async function course() {
  const page = await openCourse(browser.context, server.url, '?silent&clock=virtual');
  await settle(page);
  return page;
}

async function tap(page, selector, times = 1) {
  for (let i = 0; i < times; i++) {
    await page.tap(selector);
    await settle(page);
  }
}

// What the Keyboard button's field gets from a tablet's keyboard.
async function typeOnScreen(page, ...texts) {
  await page.tap('#keyboard');
  for (const t of texts) {
    if (t === 'Enter' || t === 'Backspace') {
      await page.keyboard.press(t);
    } else if (t === 'erase') {
      // A phone's keyboard erases with an input event and no key.
      await page.locator('#typing').evaluate((f) => f.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward' })));
    } else {
      await page.keyboard.type(t);
    }
    await settle(page);
  }
}

test('a tap on the screen turns the page', async () => {
  const page = await course();
  assert.equal(await screenText(page), headless(TITLE_PASSES).dump);
  await tap(page, '#screen');
  assert.equal(await screenText(page), headless(`${TITLE_PASSES} Enter`).dump);
  await page.close();
});

test('Next, then Back and Menu do what the space bar, Alt+Enter and Ctrl+Enter do', async () => {
  const page = await course();
  await tap(page, '#next', INTRO.length);
  assert.equal(await screenText(page), headless(MENU).dump);
  await typeOnScreen(page, 'a');
  await tap(page, '#next');
  assert.equal(await screenText(page), headless(`${MENU} a x`).dump);
  await tap(page, '#back');
  assert.equal(await screenText(page), headless(`${MENU} a x Alt+Enter`).dump);
  await tap(page, '#next');
  await tap(page, '#menu');
  assert.equal(await screenText(page), headless(`${MENU} a x Alt+Enter x Ctrl+Enter`).dump);
  await page.close();
});

test('the Keyboard button types an answer with the tablet\'s own keyboard', async () => {
  const page = await course();
  await tap(page, '#next', INTRO.length);
  await typeOnScreen(page, 'f', 'Enter', '-3', '9', 'Backspace', 'Enter', '47', 'erase', 'Enter');
  const expected = headless(`${MENU} f Enter - 3 9 Backspace Enter 4 7 Backspace Enter`);
  assert.equal(await screenText(page), expected.dump);
  await page.close();
});
