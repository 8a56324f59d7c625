// Keyboard layouts: the character comes from KeyboardEvent.key, the scan code
// from KeyboardEvent.code. The events are those a French, German or UK
// keyboard sends (Chromium here has only the US layout), so a student types
// what the keys say.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { INTRO, TITLE_PASSES, headless, launch, openCourse, screenText, serve, settle } from './browser.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

const MENU = `${TITLE_PASSES} ${INTRO.join(' ')}`;

// Keys as [code, key] pairs; "Shift+" before the code holds Shift,
// "NumLock+" sends the key with Num Lock on.
async function typeKeys(page, keys) {
  for (const [held, key] of keys) {
    const shift = held.startsWith('Shift+'), numLock = held.startsWith('NumLock+');
    const code = held.replace(/^(Shift|NumLock)\+/, '');
    await page.evaluate(({ code, key, shift, numLock }) => {
      const send = (type, init) => window.dispatchEvent(new KeyboardEvent(type,
        { bubbles: true, cancelable: true, modifierNumLock: numLock, ...init }));
      if (shift) send('keydown', { code: 'ShiftLeft', key: 'Shift', shiftKey: true });
      send('keydown', { code, key, shiftKey: shift });
      send('keyup', { code, key, shiftKey: shift });
      if (shift) send('keyup', { code: 'ShiftLeft', key: 'Shift' });
    }, { code, key, shift, numLock });
    await settle(page);
  }
}

const LESSON_F = [['KeyF', 'f'], ['Enter', 'Enter']];
const CASES = [
  { name: 'French: the key marked A opens lesson A', keys: [['KeyQ', 'a']], script: `${MENU} a` },
  { name: 'French: the key marked Q quits', keys: [['KeyA', 'q']], script: `${MENU} q` },
  { name: 'French: digits come with Shift', script: `${MENU} f Enter - 1 2 . 5 Enter`,
    keys: [['KeyF', 'f'], ['Enter', 'Enter'], ['Digit6', '-'], ['Shift+Digit1', '1'], ['Shift+Digit2', '2'],
      ['Shift+Comma', '.'], ['Shift+Digit5', '5'], ['Enter', 'Enter']] },
  { name: 'German: minus where US has the slash', script: `${MENU} f Enter - 1 2 . 5 Enter`,
    keys: [['KeyF', 'f'], ['Enter', 'Enter'], ['Slash', '-'], ['Digit1', '1'], ['Digit2', '2'], ['Period', '.'],
      ['Digit5', '5'], ['Enter', 'Enter']] },
  { name: 'UK: the same value', script: `${MENU} f Enter - 1 2 . 5 Enter`,
    keys: [...LESSON_F, ['Minus', '-'], ['Digit1', '1'], ['Digit2', '2'], ['Period', '.'], ['Digit5', '5'],
      ['Enter', 'Enter']] },
  { name: 'with Num Lock on the keypad types digits', script: `${MENU} f Enter 1 2 . 5 Enter`,
    keys: [...LESSON_F, ['NumLock+Numpad1', '1'], ['NumLock+Numpad2', '2'], ['NumLock+NumpadDecimal', '.'],
      ['NumLock+Numpad5', '5'], ['NumpadEnter', 'Enter']] },
  { name: 'with Num Lock off the keypad moves', script: `${MENU} f Enter 1 2 Kp4 Backspace`,
    keys: [...LESSON_F, ['Digit1', '1'], ['Digit2', '2'], ['Numpad4', 'ArrowLeft'], ['Backspace', 'Backspace']] },
  { name: 'a dead key types nothing by itself', script: `${MENU} f Enter 3`,
    keys: [...LESSON_F, ['BracketLeft', 'Dead'], ['Digit3', '3']] },
];

for (const c of CASES) {
  test(c.name, async () => {
    const expected = headless(c.script);
    const page = await openCourse(browser.context, server.url, '?silent&clock=virtual');
    await settle(page);
    for (let i = 0; i < INTRO.length; i++) { await page.keyboard.press('Enter'); await settle(page); }
    await typeKeys(page, c.keys);
    assert.equal(await screenText(page), expected.dump);
    // Nothing was refused on the way (tone sequence 6).
    const kinds = (log) => log.split('\n').filter(Boolean).map((l) => l.split(' ').slice(1).join(' '));
    assert.deepEqual(kinds((await page.evaluate(() => window.trigcourseSounds)).join('')), kinds(expected.sounds));
    await page.close();
  });
}
