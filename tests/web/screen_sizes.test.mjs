// The page at the sizes students use it, in and out of full screen,
// measured by the boxes of the picture and the controls: the picture keeps
// 4:3 with bars beside it, every control stays on the screen beside or under
// the picture, and a phone held sideways has the controls beside the
// picture so that it takes the screen's height. With TRIGCOURSE_SHOTS=DIR
// it also saves what a phone shows, upright and sideways.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { INTRO, launch, openCourse, press, serve, settle } from './browser.mjs';

const SIZES = [
  { name: 'a laptop', width: 1280, height: 800 },
  { name: 'a phone upright', width: 390, height: 844, touch: true, shot: 'web-phone-portrait.png' },
  { name: 'a phone sideways', width: 844, height: 390, touch: true, sideways: true, shot: 'web-phone-landscape.png' },
  { name: 'a tablet upright', width: 820, height: 1180, touch: true },
  { name: 'a tablet sideways', width: 1180, height: 820, touch: true },
];
const CONTROLS = ['next', 'back', 'menu', 'keyboard', 'fullscreen', 'sound'];
// The language choice, beside them in the page (full screen leaves it out).
const LANGUAGES = ['lang-en', 'lang-es', 'lang-fr', 'lang-de'];

const boxes = (page) => page.evaluate((ids) => Object.fromEntries(['screen', ...ids].map((id) => {
  const r = document.getElementById(id).getBoundingClientRect();
  return [id, { x: r.x, y: r.y, w: r.width, h: r.height }];
})), [...CONTROLS, ...LANGUAGES]);
const overlaps = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
const shown = (b) => `${b.w.toFixed(0)}x${b.h.toFixed(0)} at ${b.x.toFixed(0)},${b.y.toFixed(0)}`;

for (const size of SIZES) {
  test(`on ${size.name} (${size.width}x${size.height}) the picture keeps 4:3 and the controls stay beside it`, async (t) => {
    const server = await serve();
    const browser = await launch({ viewport: { width: size.width, height: size.height }, hasTouch: Boolean(size.touch),
      isMobile: Boolean(size.touch) });
    try {
      const page = await openCourse(browser.context, server.url, '?silent&clock=virtual');
      await settle(page);
      await press(page, ...INTRO);
      for (const fullScreen of [false, true]) {
        if (fullScreen) {
          await page.click('#fullscreen');
          await page.waitForFunction(() => document.fullscreenElement !== null);
          await page.waitForTimeout(200);  // the layout of full screen
        }
        const where = fullScreen ? 'in full screen' : 'in the page';
        const b = await boxes(page);
        const screen = b.screen;
        t.diagnostic(`${where}: picture ${shown(screen)}; ` + [...CONTROLS, ...LANGUAGES].map((id) => `${id} ${shown(b[id])}`).join(', '));
        assert.ok(Math.abs(screen.w * 3 - screen.h * 4) <= 4, `${where}: the picture is ${shown(screen)}, not 4:3`);
        const inside = (r) => r.x >= -0.5 && r.y >= -0.5 && r.x + r.w <= size.width + 0.5 && r.y + r.h <= size.height + 0.5;
        assert.ok(inside(screen), `${where}: the picture ${shown(screen)} leaves the screen`);
        for (const id of fullScreen ? CONTROLS : [...CONTROLS, ...LANGUAGES]) {
          assert.ok(b[id].w > 30 && b[id].h > 30 && inside(b[id]), `${where}: ${id} ${shown(b[id])} is not on the screen`);
          assert.ok(!overlaps(b[id], screen), `${where}: ${id} covers the picture`);
          if (size.sideways) assert.ok(b[id].x >= screen.x + screen.w, `${where}: ${id} is not beside the picture`);
          else assert.ok(b[id].y >= screen.y + screen.h, `${where}: ${id} is not under the picture`);
        }
        if (size.sideways) assert.ok(screen.h >= 0.95 * size.height, `${where}: the picture takes ${screen.h} of ${size.height}`);
        // In full screen the picture is as large as the controls leave room for.
        if (fullScreen && !size.sideways) {
          const controlsBottom = Math.max(...CONTROLS.map((id) => b[id].y + b[id].h));
          const room = size.height - (controlsBottom - screen.y - screen.h);
          assert.ok(screen.w >= size.width - 1 || screen.h >= room - 80, `${where}: the picture ${shown(screen)} is small`);
        }
        if (process.env.TRIGCOURSE_SHOTS && size.shot && !fullScreen) {
          await page.screenshot({ path: join(process.env.TRIGCOURSE_SHOTS, size.shot) });
        }
      }
      await page.click('#fullscreen');
      await page.waitForFunction(() => document.fullscreenElement === null);
      await page.close();
    } finally {
      await browser.close();
      await server.close();
    }
  });
}
