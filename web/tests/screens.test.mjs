// The screen UI on phones, a tablet and a desktop browser: the stick is the
// same size in CSS pixels (the same under the thumb) on every touch screen and
// half again on a desktop, it sits under the finger, and the phone's safe area
// reaches the game.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { DESKTOP, PHONE, SITE_DIR, openPage, withSiteAndBrowser } from './browser.mjs';
import { decodePng } from './png.mjs';

const START_TIMEOUT_MS = 90_000;
// The UI's size on a screen with no touch against a phone's (the canvas scaler's desktopScale).
const DESKTOP_SCALE = 1.5;
const WAIT_MS = 60_000;
// What each run looked like, for a person to check.
const SHOTS_DIR = path.join(SITE_DIR, '..', 'screens');

const SCREENS = [
  { name: 'phone-390x844@3', context: PHONE },
  { name: 'phone-360x640@2', context: { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: 'tablet-820x1180@2', context: { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: 'desktop-1280x800', context: DESKTOP },
];

fs.mkdirSync(SHOTS_DIR, { recursive: true });
const shared = withSiteAndBrowser('index.html');

function state(page) {
  return page.evaluate(() => window.plomaState());
}

async function openGame(context) {
  const opened = await openPage(context, shared.site.url, { firstFrameTimeoutMs: START_TIMEOUT_MS });
  await opened.page.waitForFunction(() => window.plomaState()?.tractor !== undefined, null, { timeout: WAIT_MS });
  // The fade-in covers the screen (and takes the touches) for the first moments.
  await opened.page.waitForFunction(() => window.plomaState().gameTime > 1.5, null, { timeout: WAIT_MS });
  return opened;
}

async function framesLater(page, count) {
  const { frames } = await state(page);
  await page.waitForFunction((target) => window.plomaState().frames >= target, frames + count, { timeout: WAIT_MS });
  return state(page);
}

// A finger (or the mouse, where there is no touch screen) held still at a point.
async function press(context, page, hasTouch, x, y) {
  if (hasTouch) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    return () => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  await page.mouse.move(x, y);
  await page.mouse.down();
  return () => page.mouse.up();
}

// The width of the pale disc drawn at (x, y) in `shown` and not in `before`,
// in device pixels: from the first to the last pixel along the row through
// it that the disc changed, looking no further than `reach` either side. The
// disc is see-through, so over something already pale (a painted arrow, a
// cream card) it changes little; its edges still show where it ends.
function drawnWidth(before, shown, x, y, reach) {
  const changed = (px) => {
    const a = before.rgb(px, y);
    const b = shown.rgb(px, y);
    return Math.abs(b[0] - a[0]) + Math.abs(b[1] - a[1]) + Math.abs(b[2] - a[2]) > 24;
  };
  const from = Math.max(0, Math.round(x - reach));
  const to = Math.min(shown.width - 1, Math.round(x + reach));
  let left = -1;
  let right = -1;
  for (let px = from; px <= to; ++px) {
    if (changed(px)) {
      if (left < 0) left = px;
      right = px;
    }
  }
  return left < 0 ? 0 : right - left + 1;
}

describe('the screen UI on every screen', () => {
  test('the stick has one CSS size on phones and a tablet, half again on a desktop, under the finger', async (t) => {
    const sizes = [];
    for (const screen of SCREENS) {
      const context = await shared.browser.newContext(screen.context);
      try {
        const { page, problems } = await openGame(context);
        const { width, height } = screen.context.viewport;
        const ratio = screen.context.deviceScaleFactor;
        const x = Math.round(width * 0.5);
        // Low on the screen, away from the tractor's exhaust and anything else that moves.
        const y = Math.round(height * 0.93);
        // Let the camera settle first: the ground's stripes and tufts make any
        // move of the view change every pixel.
        await framesLater(page, 120);
        const before = decodePng(await page.screenshot());
        const release = await press(context, page, screen.context.hasTouch, x, y);
        const held = await framesLater(page, 3);
        const shot = await page.screenshot();
        fs.writeFileSync(path.join(SHOTS_DIR, `${screen.name}.png`), shot);
        await release();
        await framesLater(page, 2);

        assert.equal(held.pad.shown, true, `${screen.name}: the pad is not shown`);
        const cssSize = held.pad.size[0] / ratio;
        // Half again the laid-out size either side: the disc and a margin, not the whole scene.
        const drawn = drawnWidth(before, decodePng(shot), x * ratio, y * ratio, 0.75 * held.pad.size[0]) / ratio;
        t.diagnostic(`${screen.name}: canvas ${held.ui.canvas.map(Math.round).join('x')} units at ${held.ui.scale.toFixed(3)} px each; pad ${cssSize.toFixed(1)} CSS px, drawn ${drawn.toFixed(1)}`);
        // Under the finger: the pad's centre in CSS pixels from the top-left.
        assert.ok(Math.abs(held.pad.center[0] / ratio - x) < 1, `${screen.name}: pad centre x ${held.pad.center[0] / ratio}, finger ${x}`);
        assert.ok(Math.abs(height - held.pad.center[1] / ratio - y) < 1, `${screen.name}: pad centre y ${height - held.pad.center[1] / ratio}, finger ${y}`);
        sizes.push({ name: screen.name, cssSize, drawn });
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    }
    const [first] = sizes;
    for (const s of sizes) {
      // A desktop is read from further away: its UI is half again a phone's.
      const expected = first.cssSize * (s.name.startsWith('desktop') ? DESKTOP_SCALE : 1);
      assert.ok(Math.abs(s.cssSize - expected) < 0.5, `${s.name}: the pad is ${s.cssSize} CSS px, expected ${expected} (${first.name} ${first.cssSize})`);
      // Drawn over a bright field, the disc's soft rim may lose a pixel or two.
      assert.ok(Math.abs(s.drawn - s.cssSize) < 4, `${s.name}: the pad is drawn ${s.drawn} CSS px wide, laid out ${s.cssSize}`);
    }
  });

  test('the camera frames the farm by one rule: a resize at the same size changes nothing, a turn and back returns it', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page, problems } = await openGame(context);
      const loaded = (await framesLater(page, 2)).camera.offset;
      // Phones fire these when the address bar shows or hides.
      await page.evaluate(() => window.dispatchEvent(new Event('resize')));
      assert.deepEqual((await framesLater(page, 3)).camera.offset, loaded);
      await page.setViewportSize({ width: 844, height: 390 });
      const turned = (await framesLater(page, 3)).camera.offset;
      assert.notDeepEqual(turned, loaded, 'a phone on its side is framed for its shape');
      await page.setViewportSize(PHONE.viewport);
      assert.deepEqual((await framesLater(page, 3)).camera.offset, loaded);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a notch and a home bar reach the game as its safe area', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page, problems } = await openGame(context);
      const bare = await state(page);
      assert.deepEqual(bare.ui.safeArea, { left: 0, right: 0, top: 0, bottom: 0 });
      // What env(safe-area-inset-*) says on a notched phone; Chromium here has no notch to report.
      await page.evaluate(() => {
        document.documentElement.style.setProperty('--ploma-safe-top', '47px');
        document.documentElement.style.setProperty('--ploma-safe-bottom', '34px');
        window.dispatchEvent(new Event('resize'));
      });
      const notched = await framesLater(page, 2);
      assert.deepEqual(notched.ui.safeArea, { left: 0, right: 0, top: 47 * 3, bottom: 34 * 3 });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
