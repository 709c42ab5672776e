// Takes the screenshots a person looks at before a release, on the six
// screens players have (less the desktop window, which is the native
// build's): node web/tools/screens.mjs OUT_DIR [SCREEN...]. Each moment starts
// from a seeded save and gets there with a finger (touches on a touch
// screen, the mouse and the arrow keys on a desktop), as a player would: the first start with
// its tutorial line, the plot panel, the upgrade panel, the settings in each
// language and the next-level button. Writes OUT_DIR/SCREEN-MOMENT.png and
// says what each picture shows. Needs the web site built (scripts/build-web)
// and the test tools installed (npm ci in web/tests).
import fs from 'node:fs';
import path from 'node:path';

import { driveWithKeys, launchBrowser, openPage, probeState as state, startSite } from '../tests/browser.mjs';

const WAIT_MS = 90_000;
const touch = (width, height, ratio) => ({
  viewport: { width, height }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true,
});
const SCREENS = {
  'phone-390x844': touch(390, 844, 3),
  'phone-360x640': touch(360, 640, 2),
  'tablet-820x1180': touch(820, 1180, 2),
  'landscape-844x390': touch(844, 390, 3),
  'desktop-1440x900': { viewport: { width: 1440, height: 900 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
};
const LANGUAGES = ['en', 'es', 'de', 'fr', 'pt-BR', 'pseudo'];

const save = (plots, money, tutorialDone = true) => JSON.stringify({
  gameData: { currentLevelIndex: 0, currentMoney: money },
  levels: [{ levelName: 'Sunny Meadow', currentPlotsBoughtCount: plots, hasCompletedTutorial: tutorialDone }],
});

// A finger on the screen: touches through the DevTools protocol on a touch
// screen, the mouse's left button on a desktop. Points in CSS pixels.
async function fingerFor(page, hasTouch) {
  const cdp = hasTouch ? await page.context().newCDPSession(page) : null;
  return {
    touch: hasTouch,
    async down(x, y) {
      if (cdp) await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      else { await page.mouse.move(x, y); await page.mouse.down(); }
    },
    async move(x, y) {
      if (cdp) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
      else await page.mouse.move(x, y);
    },
    async up() {
      if (cdp) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      else await page.mouse.up();
    },
  };
}

// Screen pixels from the bottom-left (the snapshot's) to CSS pixels from the top-left.
async function toCss(page, s, [x, y]) {
  const ratio = s.screen.width / (await page.evaluate(() => window.innerWidth));
  return [x / ratio, (s.screen.height - y) / ratio];
}

async function tap(page, finger, suffix) {
  const s = await state(page);
  const button = s.buttons.find((b) => b.path.endsWith(suffix) && b.pressable);
  if (!button) throw new Error(`no pressable button ${suffix}: ${s.buttons.map((b) => b.path).join(', ')}`);
  const [x, y] = await toCss(page, s, button.tap);
  await finger.down(x, y);
  await page.waitForTimeout(150);
  await finger.up();
  await page.waitForTimeout(400);
}

// Steers until `arrived` holds: on a touch screen with the stick, the thumb
// resting low in the middle and leaning toward the ground point (the camera
// looks along +z, so up the screen is +z); on a desktop with the arrow keys.
async function drive(page, finger, target, arrived) {
  if (!finger.touch) return driveWithKeys(page, target, arrived, WAIT_MS);
  const { innerWidth: w, innerHeight: h } = await page.evaluate(() => ({ innerWidth: window.innerWidth, innerHeight: window.innerHeight }));
  const rest = [w * 0.5, h * 0.8];
  const reach = Math.min(w, h) * 0.12;
  await finger.down(...rest);
  const deadline = Date.now() + WAIT_MS;
  try {
    for (;;) {
      const s = await state(page);
      if (arrived(s)) return;
      if (Date.now() > deadline) throw new Error(`did not arrive; the tractor is at ${s.tractor.position}`);
      const [dx, dz] = [target[0] - s.tractor.position[0], target[1] - s.tractor.position[1]];
      const length = Math.hypot(dx, dz) || 1;
      const lean = Math.min(1, length / 2);
      await finger.move(rest[0] + (dx / length) * reach * lean, rest[1] - (dz / length) * reach * lean);
      await page.waitForTimeout(60);
    }
  } finally {
    await finger.up();
  }
}

const middle = (area) => [(area.min[0] + area.max[0]) / 2, (area.min[1] + area.max[1]) / 2];

const PLAYED = [
  {
    name: 'first',
    save: null,
    async play(page) {
      // After the tutorial's first look at the plot, back on the tractor.
      await page.waitForFunction(() => window.plomaState().gameTime > 7, null, { timeout: WAIT_MS });
    },
  },
  {
    name: 'plot',
    save: save(1, 400),
    async play(page, finger) {
      const s = await state(page);
      await drive(page, finger, middle(s.buyArea), (now) => now.panels.plotBuy);
    },
  },
  {
    name: 'upgrades',
    save: save(1, 260),
    async play(page, finger) {
      const s = await state(page);
      await drive(page, finger, middle(s.upgradeArea), (now) => now.panels.upgrade);
    },
  },
  {
    name: 'nextlevel',
    save: save(9, 1240),
    async play(page) {
      await page.waitForFunction(() => window.plomaState().nextLevel.shown, null, { timeout: WAIT_MS });
    },
  },
];
const MOMENTS = [
  ...PLAYED,
  ...LANGUAGES.map((language) => ({
    name: `settings-${language}`,
    query: `?lang=${language}`,
    save: save(1, 320),
    async play(page, finger) {
      await tap(page, finger, 'Settings/SettingsButton');
      await page.waitForFunction(() => window.plomaState().settings.open, null, { timeout: WAIT_MS });
    },
  })),
  // The test language's longer texts in the spending panels and the HUD.
  ...PLAYED.filter((m) => m.name !== 'first').map((m) => ({ ...m, name: `${m.name}-pseudo`, query: '?lang=pseudo' })),
];

const out = process.argv[2];
if (!out) {
  console.error('usage: node web/tools/screens.mjs OUT_DIR [SCREEN...]');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });
const wanted = process.argv.length > 3 ? process.argv.slice(3) : Object.keys(SCREENS);
const site = await startSite('index.html');
const browser = await launchBrowser();
let failed = 0;
try {
  for (const screen of wanted) {
    for (const moment of MOMENTS) {
      const file = path.join(out, `${screen}-${moment.name}.png`);
      const context = await browser.newContext(SCREENS[screen]);
      try {
        if (moment.save) await context.addInitScript((seeded) => localStorage.setItem('GameSave', seeded), moment.save);
        const { page, problems } = await openPage(context, site.url + (moment.query ?? ''), { firstFrameTimeoutMs: WAIT_MS });
        await page.waitForFunction(() => window.plomaState()?.gameTime > 2.5, null, { timeout: WAIT_MS });
        await moment.play(page, await fingerFor(page, SCREENS[screen].hasTouch));
        await page.waitForTimeout(800);  // panels slide in, the fade ends
        fs.writeFileSync(file, await page.screenshot());
        const s = await state(page);
        console.log(`screens: ${file}: ${s.language}, money ${s.money}, panels ${JSON.stringify(s.panels)}, ` +
                    `problems: ${problems.length ? problems.join('; ') : 'none'}`);
      } catch (error) {
        failed += 1;
        console.error(`screens: ${file} not taken: ${error.message}`);
      } finally {
        await context.close();
      }
    }
  }
} finally {
  await browser.close();
  site.server.close();
}
process.exit(failed ? 1 : 0);
