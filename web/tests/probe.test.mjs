// The web probe in a real browser: page shell, WebGL2 drawing, touch and
// mouse input, canvas sizing, and saving through the page's lifecycle.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { DESKTOP, PHONE, PROBE_SETTINGS, nextFrames, openPage, probeState, withSiteAndBrowser, writeMetric } from './browser.mjs';
import { decodePng } from './png.mjs';

const SAVE_KEY = 'ploma.probe.lastTouch';
const FIELD = PROBE_SETTINGS.fieldColor.map((c) => Math.round(c * 255));
const QUAD = PROBE_SETTINGS.quadColor.map((c) => Math.round(c * 255));

const shared = withSiteAndBrowser('probe.html');
const probeUrl = () => `${shared.site.url}probe.html`;

function near(actual, expected, tolerance = 6) {
  return actual.every((value, i) => Math.abs(value - expected[i]) <= tolerance);
}

// Screenshot pixels have a top-left origin, the program's a bottom-left one.
async function colourAtProgramPixel(page, x, y) {
  const image = decodePng(await page.screenshot());
  return image.rgb(Math.round(x), image.height - 1 - Math.round(y));
}

function assertPosition(state, expected, what) {
  assert.ok(Math.abs(state.quad.x - expected.x) <= 0.5 && Math.abs(state.quad.y - expected.y) <= 0.5,
    `${what}: the quad is at (${state.quad.x}, ${state.quad.y}), expected (${expected.x}, ${expected.y})`);
}

// A touch at CSS pixel (x, y) of the phone lands here in framebuffer pixels.
function phonePixel(state, x, y) {
  return { x: x * state.pixelRatio, y: state.canvas.height - y * state.pixelRatio };
}

async function touchDrag(context, page, points, { end = true } = {}) {
  const cdp = await context.newCDPSession(page);
  const [first, ...rest] = points;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: first.x, y: first.y }] });
  for (const point of rest) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: point.x, y: point.y }] });
  }
  if (end) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return cdp;
}

describe('the probe page on a phone', () => {
  test('loads cleanly, hides the loader and draws the field with the quad in the middle', async (t) => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page, problems, wallMs } = await openPage(context, probeUrl());
      const state = await nextFrames(page);
      const firstFrameMs = await page.evaluate(() => window.plomaFirstFrameMs);
      t.diagnostic(`first frame drawn ${firstFrameMs.toFixed(0)} ms after navigation start (${wallMs} ms from goto)`);
      writeMetric('firstFrameMs', Math.round(firstFrameMs));
      writeMetric('firstFrameWallMs', wallMs);

      assert.deepEqual(problems, []);
      assert.equal(state.canvas.width, 390 * 3);
      assert.equal(state.canvas.height, 844 * 3);
      assert.equal(state.assets, true, 'the settings did not come from the data package');
      assert.equal(await page.locator('#status').isHidden(), true, 'the loading indicator is still shown');

      const image = decodePng(await page.screenshot());
      assert.equal(image.width, 390 * 3);
      let green = 0;
      let samples = 0;
      for (let y = 5; y < image.height; y += 37) {
        for (let x = 5; x < image.width; x += 37) {
          ++samples;
          if (near(image.rgb(x, y), FIELD)) ++green;
        }
      }
      assert.ok(green / samples > 0.95, `only ${green} of ${samples} sampled pixels are field green`);
      assert.ok(near(image.rgb(image.width >> 1, image.height >> 1), QUAD), 'no quad in the middle of the screen');
    } finally {
      await context.close();
    }
  });

  test('the quad follows a touch drag and stays where the finger lifts', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page, problems } = await openPage(context, probeUrl());
      const start = await probeState(page);
      const cdp = await touchDrag(context, page, [{ x: 60, y: 700 }], { end: false });
      let state = await nextFrames(page);
      assert.equal(state.touching, true);
      assertPosition(state, phonePixel(start, 60, 700), 'after the touch began');

      for (const point of [{ x: 120, y: 600 }, { x: 200, y: 420 }, { x: 310, y: 150 }]) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point] });
        state = await nextFrames(page);
        assertPosition(state, phonePixel(start, point.x, point.y), `while dragging to (${point.x}, ${point.y})`);
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      state = await nextFrames(page);
      assert.equal(state.touching, false);
      assertPosition(state, phonePixel(start, 310, 150), 'after the finger lifted');

      const drawn = phonePixel(start, 310, 150);
      assert.ok(near(await colourAtProgramPixel(page, drawn.x, drawn.y), QUAD), 'the quad is not drawn where it says it is');
      const middle = { x: start.canvas.width / 2, y: start.canvas.height / 2 };
      assert.ok(near(await colourAtProgramPixel(page, middle.x, middle.y), FIELD), 'the quad left a copy in the middle');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the last touch is saved when the page is closed and restored on the next visit', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const first = await openPage(context, probeUrl());
      const fresh = await probeState(first.page);
      assert.equal(fresh.restored, false, 'a new visitor should start with nothing restored');
      await touchDrag(context, first.page, [{ x: 300, y: 700 }, { x: 80, y: 120 }]);
      const moved = await nextFrames(first.page);
      await first.page.close({ runBeforeUnload: true }); // runs pagehide, like leaving the page
      assert.deepEqual(first.problems, []);

      const second = await openPage(context, probeUrl());
      const state = await probeState(second.page);
      assert.equal(state.restored, true, `nothing restored; saved value: ${await second.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY)}`);
      assert.ok(Math.abs(state.quad.x - moved.quad.x) <= 0.5 && Math.abs(state.quad.y - moved.quad.y) <= 0.5,
        `restored at (${state.quad.x}, ${state.quad.y}) instead of (${moved.quad.x}, ${moved.quad.y})`);
      assert.deepEqual(second.problems, []);
    } finally {
      await context.close();
    }
  });

  test('hiding the page and pagehide both save the position', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page, problems } = await openPage(context, probeUrl());
      await touchDrag(context, page, [{ x: 100, y: 100 }, { x: 195, y: 211 }]);
      const state = await nextFrames(page);
      const saved = () => page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
      assert.equal(await saved(), null);

      // What a phone does when the player switches apps.
      await page.evaluate(() => {
        const setHidden = (hidden) => {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
          document.dispatchEvent(new Event('visibilitychange'));
        };
        setHidden(true);
        setHidden(false);
      });
      let after = await nextFrames(page);
      assert.equal(after.lastSave, 'hidden');
      const [fx, fy] = (await saved()).split(',').map(Number);
      assert.ok(Math.abs(fx - state.quad.x / state.canvas.width) < 1e-4 && Math.abs(fy - state.quad.y / state.canvas.height) < 1e-4,
        `saved ${fx},${fy} for a quad at (${state.quad.x}, ${state.quad.y})`);

      await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
      after = await probeState(page);
      assert.equal(after.lastSave, 'pagehide');
      assert.equal(after.saves, state.saves + 2);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the canvas keeps to the page size in device pixels when the screen turns', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page, problems } = await openPage(context, probeUrl());
      await page.setViewportSize({ width: 844, height: 390 });
      await page.waitForFunction(() => window.plomaState().canvas.width === 844 * 3, null, { timeout: 10_000 });
      const turned = await probeState(page);
      assert.equal(turned.canvas.height, 390 * 3);
      // Touches must use the new size, or they land mirrored off the canvas.
      await touchDrag(context, page, [{ x: 700, y: 50 }]);
      assertPosition(await nextFrames(page), phonePixel(turned, 700, 50), 'after turning');
      const image = decodePng(await page.screenshot());
      assert.equal(image.width, 844 * 3);
      assert.ok(near(image.rgb(image.width - 10, image.height - 10), FIELD), 'the turned canvas does not fill the page');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});

describe('the probe page elsewhere', () => {
  test('a desktop mouse drags the quad, and moving without a press does not', async () => {
    const context = await shared.browser.newContext(DESKTOP);
    try {
      const { page, problems } = await openPage(context, probeUrl());
      const start = await probeState(page);
      assert.equal(start.pixelRatio, 1);
      await page.mouse.move(100, 100);
      assertPosition(await nextFrames(page), start.quad, 'after a move without a press');

      await page.mouse.move(300, 200);
      await page.mouse.down();
      await page.mouse.move(900, 650, { steps: 5 });
      let state = await nextFrames(page);
      assert.equal(state.touching, true);
      assertPosition(state, { x: 900, y: 800 - 650 }, 'while dragging');
      await page.mouse.up();
      await page.mouse.move(10, 10);
      state = await nextFrames(page);
      assert.equal(state.touching, false);
      assertPosition(state, { x: 900, y: 800 - 650 }, 'after the release');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a browser without WebGL 2 gets a clear message instead of a broken page', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      await context.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
        };
      });
      const { page, problems, requests } = await openPage(context, probeUrl(), { waitForFirstFrame: false });
      await page.waitForFunction(() => document.getElementById('status').classList.contains('error'), null, { timeout: 10_000 });
      assert.match(await page.locator('#status-text').textContent(), /needs WebGL 2/);
      assert.equal(await page.locator('#status').isVisible(), true);
      assert.deepEqual(requests.filter((url) => /ploma_web_probe\.(wasm|js|data)$/.test(url)), [],
        'the program was downloaded although it cannot run');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('storage that refuses to read or write is reported and the probe keeps running', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      // As in private modes and full quotas.
      await context.addInitScript(() => {
        Storage.prototype.getItem = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
        Storage.prototype.setItem = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
      });
      const { page, problems, warnings } = await openPage(context, probeUrl());
      await touchDrag(context, page, [{ x: 50, y: 50 }]);
      await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
      const state = await nextFrames(page);
      assert.equal(state.restored, false);
      assert.equal(state.saves, 0, 'a refused save was counted as done');
      assert.ok(warnings.some((w) => w.includes(`could not read "${SAVE_KEY}"`) && w.includes('SecurityError')), warnings.join('\n'));
      assert.ok(warnings.some((w) => w.includes(`could not save "${SAVE_KEY}"`) && w.includes('QuotaExceededError')), warnings.join('\n'));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a touch buzzes through navigator.vibrate, patterns in the browser\'s buzz-first form', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      await context.addInitScript(() => {
        window.plomaVibrations = [];
        Navigator.prototype.vibrate = (pattern) => {
          window.plomaVibrations.push(Array.isArray(pattern) ? [...pattern] : [pattern]);
          return true;
        };
      });
      const { page, problems } = await openPage(context, probeUrl());
      await touchDrag(context, page, [{ x: 100, y: 100 }]);
      await nextFrames(page);
      assert.deepEqual(await page.evaluate(() => window.plomaVibrations), [[8], [60, 50, 60]]);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a browser without navigator.vibrate says so once and the probe keeps running', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      await context.addInitScript(() => { delete Navigator.prototype.vibrate; });
      const { page, problems, warnings } = await openPage(context, probeUrl());
      for (const point of [{ x: 100, y: 100 }, { x: 200, y: 300 }]) {
        await touchDrag(context, page, [point]);
        await nextFrames(page);
      }
      const state = await probeState(page);
      assert.equal(state.canVibrate, false);
      assertPosition(state, phonePixel(state, 200, 300), 'after the second tap');
      assert.equal(warnings.filter((w) => w.includes('cannot vibrate')).length, 1, warnings.join('\n'));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the manifest names the game and its icons exist at their stated sizes', async () => {
    const manifest = await (await fetch(`${shared.site.url}manifest.webmanifest`)).json();
    assert.equal(manifest.name, 'Ploma');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    for (const icon of manifest.icons) {
      const response = await fetch(new URL(icon.src, shared.site.url));
      assert.equal(response.status, 200, icon.src);
      assert.equal(response.headers.get('content-type'), 'image/png');
      const image = decodePng(Buffer.from(await response.arrayBuffer()));
      assert.equal(`${image.width}x${image.height}`, icon.sizes, icon.src);
    }
  });
});
