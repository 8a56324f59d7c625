// The page for keyboard and screen-reader users: the start overlay's
// controls by Tab, the way from the course's screen to the buttons and
// back, the focus ring, the state every control shows, the words a screen
// reader gets at each page, and axe-core's rules at each kind of place.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { INTRO, TITLE_PASSES, headless, launch, openCourse, press, root, screenText, serve, settle } from './browser.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

const MENU = `${TITLE_PASSES} ${INTRO.join(' ')}`;
const course = async (query = '?silent&clock=virtual') => {
  const page = await openCourse(browser.context, server.url, query);
  await settle(page);
  return page;
};
const focused = (page) => page.evaluate(() => document.activeElement.id);
// The focus ring of the focused element: wide enough to see.
const ringWidth = (page) => page.evaluate(() => {
  const s = getComputedStyle(document.activeElement);
  return s.outlineStyle === 'none' ? 0 : parseFloat(s.outlineWidth);
});

test('on the start overlay Tab reaches the box, and the start button starts without the music', async () => {
  const page = await openCourse(browser.context, server.url, '?clock=virtual', { start: false });
  assert.equal(await focused(page), 'start');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'silent');
  assert.ok(await ringWidth(page) >= 2, 'a visible focus ring on the box');
  await page.keyboard.press('Space');
  assert.equal(await page.isChecked('#silent'), true);
  assert.equal(await page.evaluate(() => window.trigcourseStats.state), 'ready', 'the box is not the start');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(page), 'start');
  await page.keyboard.press('Enter');
  await settle(page);
  assert.equal(await screenText(page), headless(TITLE_PASSES).dump);
  assert.deepEqual(await page.evaluate(() => window.trigcourseSounds), []);
  await page.close();
});

test('F6 goes from the course to the buttons and back; keys there are the buttons\' own', async () => {
  const page = await course();
  assert.equal(await focused(page), 'screen');
  await page.keyboard.press('F6');
  assert.equal(await focused(page), 'next');
  assert.ok(await ringWidth(page) >= 2, 'a visible focus ring on Next');
  // Tab is the page's here: it moves along the buttons and types nothing.
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'back');
  await page.keyboard.press('Shift+Tab');
  // Enter on Next is Next (the space bar), once; a letter goes nowhere.
  await page.keyboard.press('Enter');
  await settle(page);
  await page.keyboard.press('a');
  await settle(page);
  assert.equal(await screenText(page), headless(`${TITLE_PASSES} Space`).dump);
  await page.keyboard.press('F6');
  assert.equal(await focused(page), 'screen');
  assert.ok(await ringWidth(page) >= 2, 'a visible focus ring on the screen');
  await press(page, 'Enter');
  assert.equal(await screenText(page), headless(`${TITLE_PASSES} Space Enter`).dump);
  await page.close();
});

test('Sound off and Full screen show their state; sound off is kept for the next visit', async () => {
  const page = await course();
  const pressed = (id) => page.locator('#' + id).getAttribute('aria-pressed');
  assert.equal(await pressed('sound'), 'false');
  await page.click('#sound');
  assert.equal(await pressed('sound'), 'true');
  await page.keyboard.press('F8');
  assert.equal(await pressed('sound'), 'false');
  await page.keyboard.press('F8');
  assert.equal(await pressed('sound'), 'true');
  await page.reload();
  await page.waitForFunction(() => window.trigcourseStats.state === 'ready');
  assert.equal(await pressed('sound'), 'true', 'after a reload');
  await page.click('#sound');
  await page.reload();
  await page.waitForFunction(() => window.trigcourseStats.state === 'ready');
  assert.equal(await pressed('sound'), 'false', 'on again after a reload');

  await page.click('#overlay');
  await settle(page);
  assert.equal(await pressed('fullscreen'), 'false');
  // The state follows the browser's fullscreenchange, which comes a little
  // after the element changes.
  const becomes = async (value) => {
    await page.waitForFunction((v) => document.getElementById('fullscreen').getAttribute('aria-pressed') === v, value,
      { timeout: 2000 }).catch(() => {});
    assert.equal(await pressed('fullscreen'), value);
  };
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await becomes('true');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await becomes('false');
  await page.close();
});

// What a screen reader says for each control, by its id (a link by its
// address), and the words of the page beside them.
const controlNames = (page) => page.evaluate(() => Object.fromEntries([
  ...[...document.querySelectorAll('button, input, select, canvas, a, [role=group]')].map((el) => {
    const label = el.labels && el.labels.length ? el.labels[0].textContent : '';
    return [el.id || el.getAttribute('href'), (el.getAttribute('aria-label') || label || el.textContent).trim()];
  }),
  ...['overlay', 'help'].map((id) => [id, document.getElementById(id).innerText.replace(/\s+/g, ' ').trim()]),
  ['title', document.title], ['lang', document.documentElement.lang]]));
const ENGLISH_NAMES = {
  screen: "The course's screen: type here. F6 goes to the buttons and back.",
  start: 'Start the course', silent: 'without the title music', typing: 'Type here', buttons: "The course's keys",
  next: 'Next', back: 'Back', menu: 'Menu', keyboard: 'Keyboard', fullscreen: 'Full screen', sound: 'Sound off',
  languages: 'Language', 'lang-en': 'English', 'lang-es': 'Español', 'lang-fr': 'Français', 'lang-de': 'Deutsch',
  'pages-link': 'Every text page',
  overlay: 'Start the course or press a key without the title music',
  help: 'Any key: next page. Ctrl: main menu. Alt: back one page. At the menu: the letter of your choice. '
    + "F6: from the course's screen to these buttons and back. F8: sound off and on. F11: full screen. Every text page",
  title: 'trigcourse: an interactive course in plane trigonometry', lang: 'en',
};

test('every control has a name a screen reader says', async () => {
  const page = await openCourse(browser.context, server.url, '?silent&clock=virtual', { start: false });
  assert.deepEqual(await controlNames(page), ENGLISH_NAMES);
  await page.close();
});

// Names every edition gives alike (each language's own name), and words a
// language writes as English does.
const ALIKE = ['lang', 'lang-en', 'lang-es', 'lang-fr', 'lang-de'];
const SAME_AS_ENGLISH = { fr: ['menu'] };
test('each edition\'s page names every control, the overlay and the help line in its own language', async () => {
  for (const edition of ['es', 'fr', 'de']) {
    const page = await openCourse(browser.context, server.url, `?silent&clock=virtual&lang=${edition}`, { start: false });
    const names = await controlNames(page);
    assert.equal(names.lang, edition);
    for (const [id, english] of Object.entries(ENGLISH_NAMES)) {
      if (ALIKE.includes(id)) {
        if (id !== 'lang') assert.equal(names[id], english, `${edition}: ${id}`);
        continue;
      }
      assert.ok(names[id], `${edition}: ${id} has a name`);
      if (!(SAME_AS_ENGLISH[edition] || []).includes(id)) assert.notEqual(names[id], english, `${edition}: ${id}`);
    }
    assert.deepEqual(Object.keys(names).sort(), Object.keys(ENGLISH_NAMES).sort());
    await page.close();
  }
});

test('the language choice: by keyboard after the buttons, remembered, ?lang= overrules it for one visit', async () => {
  const page = await course();
  const lang = () => page.evaluate(() => document.documentElement.lang);
  const ready = () => page.waitForFunction(() => window.trigcourseStats.state === 'ready');
  try {
    await page.keyboard.press('F6');
    assert.equal(await focused(page), 'next');
    // After Sound off: English, Español, Français, Deutsch.
    for (let i = 0; i < 9; i++) await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'lang-de');
    assert.ok(await ringWidth(page) >= 2, 'a visible focus ring on a language');
    assert.equal(await lang(), 'en', 'moving along the languages chooses none');
    const opened = page.waitForEvent('load');
    await page.keyboard.press('Enter');
    await opened;
    const inGerman = async () => {
      await ready();
      assert.equal(await lang(), 'de');
      assert.equal(await page.locator('#lang-de').getAttribute('aria-pressed'), 'true');
      await page.click('#overlay');
      await settle(page);
      await press(page, ...INTRO);
      assert.equal(await screenText(page), headless(MENU, ['/S', '--lang', 'de']).dump);
    };
    await inGerman();
    assert.match(page.url(), /\?silent&clock=virtual$/, 'the address is left as it was');
    // A visit with ?lang=es is Spanish and leaves the choice as it was.
    await page.goto(server.url + 'index.html?silent&clock=virtual&lang=es');
    await ready();
    assert.equal(await lang(), 'es');
    await page.goto(server.url + 'index.html?silent&clock=virtual');
    await inGerman();
    // A choice made while ?lang= is in the address changes it there too.
    await page.goto(server.url + 'index.html?silent&clock=virtual&lang=es');
    await ready();
    const again = page.waitForEvent('load');
    await page.click('#lang-fr');
    await again;
    await ready();
    assert.equal(await lang(), 'fr');
    assert.match(page.url(), /[?&]lang=fr(&|$)/);
  } finally {
    await page.evaluate(() => localStorage.removeItem('trigcourse.edition'));
    await page.close();
  }
});

// What the live region announced since the page opened: each change of it.
async function listen(page) {
  await page.evaluate(() => {
    // Each text the region was given, also when two come in one turn (on
    // the virtual clock a title page's pause passes at once).
    window.announced = [];
    new MutationObserver((records) => {
      for (const r of records) for (const n of r.addedNodes) window.announced.push(n.textContent);
    }).observe(document.getElementById('screen-text'), { childList: true });
  });
}
const FRAME = /[\u2500-\u25FF\u00B7\u2219]/u;

test('each page is announced once, in words without its frame, title pages in their pause too', async () => {
  const page = await openCourse(browser.context, server.url, '?clock=virtual', { start: false });
  await listen(page);
  await page.click('#overlay');
  await settle(page);
  const titles = await page.evaluate(() => window.announced);
  // The first title page's words are the six functions' names under its drawn title.
  for (const [i, words] of [[0, /^sin\ncos\ntan\ncot\nsec\ncsc$/], [1, /^PLANE TRIGONOMETRY$/m], [2, /^AN INTERACTIVE COURSE$/m],
    [3, /^WELCOME TO TRIGONOMETRY$/m]]) assert.match(titles[i], words, `announcement ${i}`);
  assert.equal(titles.length, 4, titles.map((t) => t.split('\n')[0]).join(' | '));

  // Then one announcement a page turn, each the page's words only.
  const walk = [...INTRO, 'f', 'Enter', '3', 'Enter', '4', 'Enter'];
  for (const [i, key] of walk.entries()) {
    const before = await page.evaluate(() => window.announced.length);
    const screenBefore = await screenText(page);
    await press(page, key);
    const after = await page.evaluate(() => window.announced.slice());
    const changed = (await screenText(page)) !== screenBefore;
    assert.equal(after.length - before, changed ? 1 : 0, `after key ${i} (${key})`);
    const words = after[after.length - 1];
    assert.doesNotMatch(words, FRAME, `after key ${i}`);
    assert.doesNotMatch(words, /^\s|\s$|\n\n/, `after key ${i}: no blank lines or edges`);
  }
  const graph = await page.locator('#screen-text').textContent();
  // Lesson F's graph of 3 and 4: its labels and values, its scale, its prompt.
  const lines = graph.split('\n');
  for (const words of ['SIN =', '0.8000', 'X =', '3.00', 'Y =', '4.00', 'HYP =', '5.0000', '+10', '-10',
    'Press any key to continue or <CTRL> key for Menu']) assert.ok(lines.includes(words), `${words} in\n${graph}`);
  await page.close();
});

test('the menu\'s words come in reading order', async () => {
  const page = await course();
  await press(page, ...INTRO);
  const lines = (await page.locator('#screen-text').textContent()).split('\n');
  const order = ['MAIN MENU', 'A.  REVIEW OF PRE-TRIG MATHEMATICS - ALGEBRA', 'B.  REVIEW OF PRE-TRIG MATHEMATICS - GEOMETRY',
    'E.  PYTHAGOREAN THEOREM', 'Q.  QUIT', 'Enter the letter of your choice'];
  const at = order.map((l) => lines.indexOf(l));
  assert.ok(at.every((i) => i >= 0), `${JSON.stringify(at)} in\n${lines.join('\n')}`);
  assert.deepEqual([...at].sort((a, b) => a - b), at);
  await page.close();
});

// axe-core's rules, at each kind of place the page has.
const AXE = join(root, 'node_modules/axe-core/axe.min.js');
async function axeViolations(page) {
  await page.addScriptTag({ path: AXE });
  const found = await page.evaluate(async () => (await window.axe.run(document)).violations
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  return found;
}
const PLACES = [
  { name: 'the start overlay', start: false, keys: [] },
  { name: 'the start overlay in German', start: false, keys: [], lang: 'de' },
  { name: 'the menu in German', keys: INTRO, lang: 'de' },
  { name: 'the menu', keys: INTRO },
  { name: 'a text page', keys: [...INTRO, 'a', 'x'] },
  { name: 'lesson F', keys: [...INTRO, 'f', 'Enter', '3'] },
  { name: 'full screen', keys: INTRO, fullScreen: true },
];
for (const place of PLACES) {
  test(`axe-core finds no violation at ${place.name}`, async () => {
    const query = '?silent&clock=virtual' + (place.lang ? `&lang=${place.lang}` : '');
    const page = await openCourse(browser.context, server.url, query, { start: place.start !== false });
    if (place.start !== false) await settle(page);
    await press(page, ...place.keys);
    if (place.fullScreen) {
      await page.click('#fullscreen');
      await page.waitForFunction(() => document.fullscreenElement !== null);
    }
    assert.deepEqual(await axeViolations(page), []);
    await page.close();
  });
}
