// The game plays itself on a phone-sized page (?autoplay): money comes in
// from the first sales, and what was won is back after the page is closed
// and opened again.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { PHONE, openPage, withSiteAndBrowser } from './browser.mjs';

const START_TIMEOUT_MS = 90_000;
// About a minute of level 1 for the first sales to land; software GL on a
// busy machine runs the page slower than real time, so the wait is generous.
const PLAY_MS = 60_000;
const PLAY_TIMEOUT_MS = 240_000;

const shared = withSiteAndBrowser('index.html');

describe('the game playing itself', () => {
  test('a minute of level 1 earns money, and the progress survives closing the page', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const first = await openPage(context, `${shared.site.url}?autoplay`, { firstFrameTimeoutMs: START_TIMEOUT_MS });
      const { page } = first;
      await page.waitForFunction(() => window.plomaState()?.autopilot?.active === true, null, { timeout: 60_000 });
      const startedAt = Date.now();
      // Money rises with the first sale; it may go on a plot or an upgrade soon after.
      await page.waitForFunction(() => {
        const s = window.plomaState();
        window.plomaMostMoney = Math.max(window.plomaMostMoney ?? 0, s.money ?? 0);
        return window.plomaMostMoney > 0;
      }, null, { timeout: PLAY_TIMEOUT_MS, polling: 100 });
      const rest = PLAY_MS - (Date.now() - startedAt);
      if (rest > 0) await page.waitForTimeout(rest);
      const played = await page.evaluate(() => window.plomaState());
      assert.equal(played.level.index, 0);
      assert.ok(played.crops.harvestedTotal > 0, `nothing was harvested: ${JSON.stringify(played.crops)}`);
      assert.equal(played.autopilot.active, true, 'nothing but the autopilot touched the page');
      await page.close({ runBeforeUnload: true });
      assert.deepEqual(first.problems, []);

      const second = await openPage(context, shared.site.url, { firstFrameTimeoutMs: START_TIMEOUT_MS });
      await second.page.waitForFunction(() => window.plomaState()?.level !== undefined, null, { timeout: 60_000 });
      const stored = JSON.parse(await second.page.evaluate(() => localStorage.getItem('GameSave')));
      const back = await second.page.evaluate(() => window.plomaState());
      // Closing the page credits what was still flying to the counter.
      assert.ok(stored.gameData.currentMoney >= played.money, `saved ${stored.gameData.currentMoney}, had ${played.money}`);
      assert.equal(back.money, stored.gameData.currentMoney);
      assert.equal(back.level.plotsOwned, played.level.plotsOwned);
      assert.equal(back.level.plotsOwned, stored.levels[0].currentPlotsBoughtCount);
      assert.equal(back.autopilot, undefined, 'without ?autoplay the player plays');
      assert.deepEqual(second.problems, []);
    } finally {
      await context.close();
    }
  });

  test('a real touch on the page takes over from the autopilot', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page, problems, logs } = await openPage(context, `${shared.site.url}?autoplay`, { firstFrameTimeoutMs: START_TIMEOUT_MS });
      await page.waitForFunction(() => window.plomaState()?.autopilot?.active === true, null, { timeout: 60_000 });
      await page.waitForFunction(() => window.plomaState().pad?.shown === true, null, { timeout: 60_000 });
      const cdp = await context.newCDPSession(page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 100, y: 700 }] });
      await page.waitForFunction(() => window.plomaState().autopilot.active === false, null, { timeout: 30_000 });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      assert.ok(logs.some((line) => line.includes('the autopilot stops and the player plays')), logs.join('\n'));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
