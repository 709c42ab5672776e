// Writes what a phone (390x844 at 3x) shows of a fresh start, after the
// fade: node web/tests/phone-shot.mjs OUT.png. For looking at the game as a
// player would; the tests themselves check the page.
import fs from 'node:fs';

import { PHONE, launchBrowser, openPage, startSite } from './browser.mjs';

const out = process.argv[2] ?? 'phone.png';
const site = await startSite('index.html');
const browser = await launchBrowser();
try {
  const context = await browser.newContext(PHONE);
  const { page, problems } = await openPage(context, site.url);
  await page.waitForFunction(() => window.plomaState().gameTime > 2.5, null, { timeout: 60_000 });
  fs.writeFileSync(out, await page.screenshot());
  const state = await page.evaluate(() => window.plomaState());
  console.log(`phone-shot: ${out}; level ${JSON.stringify(state.level)}, ${state.plots.length} plots, ` +
              `problems: ${problems.length ? problems.join('; ') : 'none'}`);
  await context.close();
} finally {
  await browser.close();
  site.server.close();
}
