// The player's settings in the browser: buying a plot gives a haptic tick
// (recorded from navigator.vibrate), none once vibration is turned off in the
// settings panel, and the switch is still off after a reload; less motion,
// large text and the battery saver, switched on in the panel, are still on
// after a reload, and the battery saver keeps the page to 30 frames a second.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { DESKTOP, LEVEL_ONE_SAVE as SAVE, driveWithKeys, openPage, probeState as state, withSiteAndBrowser } from './browser.mjs';

const START_TIMEOUT_MS = 90_000;
const WAIT_MS = 60_000;
const shared = withSiteAndBrowser('index.html');

// The page's vibrations, as the game asks for them.
async function recordingContext() {
  const context = await shared.browser.newContext(DESKTOP);
  await context.addInitScript(() => {
    window.plomaVibrations = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true,
      value: (pattern) => { window.plomaVibrations.push(pattern); return true; },
    });
  });
  return context;
}

// The save is put in once, before the first load; a reload reads what the game kept.
function seed(context) {
  return context.addInitScript((save) => {
    if (!sessionStorage.getItem('plomaSeeded')) {
      localStorage.setItem('GameSave', save);
      sessionStorage.setItem('plomaSeeded', '1');
    }
  }, SAVE);
}

async function openGame(context) {
  const opened = await openPage(context, shared.site.url, { firstFrameTimeoutMs: START_TIMEOUT_MS });
  await opened.page.waitForFunction(() => window.plomaState()?.gameTime > 3, null, { timeout: WAIT_MS });
  return opened;
}

// A click on a button the game lists, at its tap point (pixels from the bottom-left).
async function click(page, suffix) {
  const s = await state(page);
  const button = s.buttons.find((b) => b.path.endsWith(suffix));
  assert.ok(button, `no button ${suffix} on screen: ${s.buttons.map((b) => b.path).join(', ')}`);
  const width = await page.evaluate(() => window.innerWidth);
  const ratio = s.screen.width / width;
  // Held over a few frames, as a finger is.
  await page.mouse.move(button.tap[0] / ratio, (s.screen.height - button.tap[1]) / ratio);
  await page.mouse.down();
  await page.waitForTimeout(150);
  await page.mouse.up();
  await page.waitForTimeout(150);
}

// Steers with the arrow keys onto the plot for sale until its panel opens.
async function driveOntoPlotForSale(page) {
  const s = await state(page);
  const target = [(s.buyArea.min[0] + s.buyArea.max[0]) / 2, (s.buyArea.min[1] + s.buyArea.max[1]) / 2];
  await driveWithKeys(page, target, (now) => now.panels.plotBuy, WAIT_MS);
}

async function buyAPlot(page) {
  await driveOntoPlotForSale(page);
  await page.waitForTimeout(500);  // the panel slides in
  await click(page, 'PlotBuy/Body/BuyButton');
  await page.waitForFunction(() => window.plomaState().level.plotsOwned === 2, null, { timeout: WAIT_MS });
  return page.evaluate(() => window.plomaVibrations);
}

describe('the player\'s settings', () => {
  test('a plot bought ticks the phone; with vibration off in the settings panel, nothing, and it stays off', async () => {
    let context = await recordingContext();
    await seed(context);
    try {
      const { page, problems } = await openGame(context);
      assert.equal((await state(page)).settings.vibration, true);
      const ticks = await buyAPlot(page);
      assert.ok(ticks.length >= 1, 'no vibration for the purchase');
      assert.ok(ticks.every((p) => (Array.isArray(p) ? p.length > 0 : p > 0)), JSON.stringify(ticks));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }

    context = await recordingContext();
    await seed(context);
    try {
      const { page, problems } = await openGame(context);
      await click(page, 'Settings/SettingsButton');
      await page.waitForFunction(() => window.plomaState().buttons.some((b) => b.path.endsWith('Card/VibrationButton')),
                                 null, { timeout: WAIT_MS });
      await click(page, 'Card/VibrationButton');
      await page.waitForFunction(() => window.plomaState().settings.vibration === false, null, { timeout: WAIT_MS });
      await click(page, 'Settings/SettingsButton');
      await page.waitForFunction(() => !window.plomaState().buttons.some((b) => b.path.endsWith('Card/VibrationButton')),
                                 null, { timeout: WAIT_MS });
      assert.deepEqual(await buyAPlot(page), [], 'vibrated with vibration off');

      // Kept: a reload reads it back.
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.plomaState?.()?.gameTime > 0.5, null, { timeout: START_TIMEOUT_MS });
      const after = await state(page);
      assert.equal(after.settings.vibration, false);
      assert.equal(after.settings.reducedMotion, false);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('less motion, large text and the battery saver switched on in the panel stay on after a reload', async () => {
    const context = await shared.browser.newContext(DESKTOP);
    await seed(context);
    try {
      const { page, problems } = await openGame(context);
      await click(page, 'Settings/SettingsButton');
      await page.waitForFunction(() => window.plomaState().buttons.some((b) => b.path.endsWith('Card/BatteryButton')),
                                 null, { timeout: WAIT_MS });
      for (const button of ['Card/MotionButton', 'Card/LargeTextButton', 'Card/BatteryButton']) {
        await click(page, button);
      }
      await page.waitForFunction(() => {
        const s = window.plomaState().settings;
        return s.reducedMotion && s.largeText && s.batterySaver;
      }, null, { timeout: WAIT_MS });

      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.plomaState?.()?.gameTime > 0.5, null, { timeout: START_TIMEOUT_MS });
      const after = (await state(page)).settings;
      assert.deepEqual([after.reducedMotion, after.largeText, after.batterySaver], [true, true, true]);
      assert.equal(after.vibration, true, 'the others as they were');

      // The frames of two seconds: never more than the battery saver's 30 a second (a machine that
      // draws fewer anyway shows nothing here; the pacing itself is WebFrameClock's test).
      const rate = await page.evaluate(async () => {
        const first = [window.plomaState().frames, performance.now()];
        await new Promise((done) => setTimeout(done, 2000));
        const last = [window.plomaState().frames, performance.now()];
        return ((last[0] - first[0]) * 1000) / (last[1] - first[1]);
      });
      assert.ok(rate <= 33, `${rate.toFixed(1)} frames a second with the battery saver on`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
