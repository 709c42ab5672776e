// Writes what a phone (390x844 at 3x) shows of the crop cycle: the sower
// drives a strip of the first plot, the wheat grows, the harvester comes out
// of its bay and cuts the strip's first row. Steered by the state snapshot,
// so it works at any frame rate: node web/tests/phone-harvest-shot.mjs OUT.png
import fs from 'node:fs';

import { PHONE, launchBrowser, openPage, startSite } from './browser.mjs';

const out = process.argv[2] ?? 'phone-harvest.png';
const TIMEOUT = { timeout: 120_000 };
const site = await startSite('index.html');
const browser = await launchBrowser();
try {
  const context = await browser.newContext(PHONE);
  const { page, problems } = await openPage(context, site.url, { firstFrameTimeoutMs: 90_000 });
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  // Drags from the centre of the lower screen towards (dx, dy) and holds.
  const drag = async (dx, dy) => {
    await touch('touchStart', 195, 620);
    await page.waitForTimeout(50);
    await touch('touchMove', 195 + dx * 0.5, 620 + dy * 0.5);
    await page.waitForTimeout(50);
    await touch('touchMove', 195 + dx, 620 + dy);
  };
  const until = async (test, arg) => {
    try {
      await page.waitForFunction(test, arg, TIMEOUT);
    } catch (error) {
      const state = await page.evaluate(() => window.plomaState());
      fs.writeFileSync(out, await page.screenshot());
      throw new Error(`phone-harvest-shot: stuck waiting for ${test} at ${JSON.stringify(state)}`);
    }
  };

  // Once the plot's points have risen, up through the plot.
  await until(() => window.plomaState().gameTime > 4);
  await drag(0, -80);
  await until(() => window.plomaState().tractor.position[1] > 14);
  await touch('touchEnd');
  await until(() => window.plomaState().crops.grown === window.plomaState().crops.planted);
  // Down and right into the switch area's bump.
  await drag(30, 75);
  await until(() => window.plomaState().tractor.name === 'HarvestingTractor');
  await touch('touchEnd');
  // The harvester: left and up to the strip, then up it.
  await drag(-75, -27);
  await until(() => window.plomaState().tractor.position[0] < 1.2);
  await touch('touchMove', 195, 540);
  await until(() => window.plomaState().crops.harvestedTotal >= 3);
  await touch('touchEnd');
  await page.waitForTimeout(100);
  fs.writeFileSync(out, await page.screenshot());
  const state = await page.evaluate(() => window.plomaState());
  console.log(`phone-harvest-shot: ${out}; ${JSON.stringify(state.crops)}, ` +
              `problems: ${problems.length ? problems.join('; ') : 'none'}`);
  await context.close();
} finally {
  await browser.close();
  site.server.close();
}
