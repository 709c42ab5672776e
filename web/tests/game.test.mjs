// The game's page on a phone: it loads and draws the field, real touches
// drive the tractor, and the progress is saved when the page is hidden or
// left and read back on the next visit.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { describe, test } from 'node:test';

import { DESKTOP, PHONE, SITE_DIR, openPage, withSiteAndBrowser, writeMetric } from './browser.mjs';
import { decodePng } from './png.mjs';

const SAVE_KEY = 'GameSave';
// A software GL draws the 3D scene at phone resolution slowly; waits are
// generous so a busy two-core machine passes too.
const START_TIMEOUT_MS = 90_000;
const WAIT_MS = 60_000;

const shared = withSiteAndBrowser('index.html');

function state(page) {
  return page.evaluate(() => window.plomaState());
}

// The game is playing once the start-up has faded in and reports the
// player's tractor; touches before that land on the fade layer.
async function openGame(context, options = {}) {
  const opened = await openPage(context, shared.site.url, { firstFrameTimeoutMs: START_TIMEOUT_MS, ...options });
  await opened.page.waitForFunction(() => window.plomaState()?.tractor !== undefined, null, { timeout: WAIT_MS });
  return opened;
}

async function framesLater(page, count) {
  const { frames } = await state(page);
  await page.waitForFunction((target) => window.plomaState().frames >= target, frames + count, { timeout: WAIT_MS });
  return state(page);
}

function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1]);
}

function isGrass([r, g, b]) {
  return g > 140 && g > r + 30 && g > b + 40;
}

// The page shown as the game hides and shows it when the player switches apps.
function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Animation frames of the page itself, which go on while the game is only
// reported hidden.
function pageFrames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
    step(n);
  }), count);
}

// The text logged on the line after the first line containing `marker`:
// the save and load lines are followed by the stored text.
function loggedAfter(logs, marker) {
  const at = logs.findIndex((line) => line.includes(marker));
  return at < 0 ? undefined : logs[at + 1];
}

// Console lines of a page that is closing still arrive after close() returns.
async function eventually(check) {
  for (const started = Date.now(); Date.now() - started < WAIT_MS; await new Promise((r) => setTimeout(r, 50))) {
    const result = check();
    if (result !== undefined) return result;
  }
  return check();
}

function sizeLine(name) {
  const bytes = fs.readFileSync(path.join(SITE_DIR, name));
  return `${name} ${bytes.length} bytes, ${zlib.gzipSync(bytes, { level: 9 }).length} gzipped`;
}

describe('the game on a phone', () => {
  test('loads without errors and shows the field', async (t) => {
    for (const name of ['ploma.wasm', 'ploma.js', 'ploma.data']) t.diagnostic(sizeLine(name));
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page, problems, logs, wallMs } = await openGame(context);
      const firstFrameMs = await page.evaluate(() => window.plomaFirstFrameMs);
      t.diagnostic(`first frame drawn ${firstFrameMs.toFixed(0)} ms after navigation start (${wallMs} ms from goto)`);
      writeMetric('gameFirstFrameMs', Math.round(firstFrameMs));

      const playing = await framesLater(page, 2);
      assert.equal(await page.title(), 'Ploma');
      assert.equal(playing.backend, 'web');
      assert.equal(playing.scene, 'GameScene');
      assert.deepEqual(playing.screen, { width: 390 * 3, height: 844 * 3 });
      // The 3D scene of a 3x screen is drawn at 2x; the interface at the full 3x.
      assert.equal(playing.render.pixelRatio, 3);
      assert.deepEqual([playing.render.sceneWidth, playing.render.sceneHeight], [390 * 2, 844 * 2]);
      assert.equal(await page.locator('#status').isHidden(), true, 'the loading indicator is still shown');
      assert.equal(loggedAfter(logs, 'Loaded from: GameSave'), undefined, 'a first visit has nothing to load');

      const image = decodePng(await page.screenshot());
      assert.equal(image.width, 390 * 3);
      let grass = 0;
      let samples = 0;
      for (let y = 7; y < image.height; y += 41) {
        for (let x = 7; x < image.width; x += 41) {
          ++samples;
          if (isGrass(image.rgb(x, y))) ++grass;
        }
      }
      t.diagnostic(`${grass} of ${samples} sampled pixels are grass`);
      assert.ok(grass > samples * 0.3, `only ${grass} of ${samples} sampled pixels are grass green`);
      assert.ok(grass < samples, 'the screen is all grass: no tractor or anything else is drawn');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a finger dragged up the screen drives the tractor', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page, problems } = await openGame(context);
      const start = await state(page);
      const cdp = await context.newCDPSession(page);
      // Real touch events, as a phone's browser sends them.
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 620 }] });
      await framesLater(page, 1);
      for (const y of [600, 570, 540, 520]) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 195, y }] });
        await framesLater(page, 1);
      }
      await page.waitForFunction((from) => {
        const [x, z] = window.plomaState().tractor.position;
        return Math.hypot(x - from[0], z - from[1]) > 3;
      }, start.tractor.position, { timeout: WAIT_MS }).catch(() => {});
      const driving = await state(page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });

      assert.equal(driving.tractor.name, start.tractor.name);
      assert.ok(distance(driving.tractor.position, start.tractor.position) > 3,
        `the tractor went from ${start.tractor.position} to ${driving.tractor.position}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('closing the page saves, and the next visit loads what was saved', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const first = await openGame(context);
      assert.equal(await first.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY), null);
      await first.page.close({ runBeforeUnload: true }); // runs pagehide, like leaving the page
      const savedLine = await eventually(() => loggedAfter(first.logs, 'Saved to: GameSave'));
      assert.ok(savedLine, `no save was logged:\n${first.logs.join('\n')}`);
      // Colour tags become console styles, never terminal escapes.
      assert.deepEqual(first.logs.filter((line) => line.includes('\x1b[')), []);
      assert.deepEqual(first.problems, []);

      const second = await openGame(context);
      const stored = await second.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
      assert.equal(stored, savedLine, 'what was stored is not what the save logged');
      assert.ok(JSON.parse(stored).gameData, `the stored progress is not a saved game: ${stored}`);
      assert.equal(loggedAfter(second.logs, 'Loaded from: GameSave'), stored, 'the next visit did not load the save');
      assert.deepEqual(second.problems, []);
    } finally {
      await context.close();
    }
  });

  test('a hidden page saves, stops the game, and goes on without a jump when shown', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page, problems, logs } = await openGame(context);
      await setHidden(page, true);
      const hidden = await state(page);
      assert.ok(loggedAfter(logs, 'Saved to: GameSave'), 'hiding the page did not save');
      assert.notEqual(await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY), null);

      await pageFrames(page, 30);
      const still = await state(page);
      assert.equal(still.frames, hidden.frames, 'frames ran while the page was hidden');
      assert.equal(still.gameTime, hidden.gameTime);

      // Watch every game frame after the page is shown again.
      await page.evaluate(() => {
        window.plomaSeen = [];
        const watch = () => {
          window.plomaSeen.push(window.plomaState());
          if (window.plomaSeen.length < 1000) requestAnimationFrame(watch);
        };
        requestAnimationFrame(watch);
      });
      await setHidden(page, false);
      await page.waitForFunction((target) => window.plomaState().frames >= target, hidden.frames + 3, { timeout: WAIT_MS });
      const seen = await page.evaluate(() => window.plomaSeen);
      const firstBack = seen.find((s) => s.frames === hidden.frames + 1);
      assert.ok(firstBack, `frame ${hidden.frames + 1} was not seen`);
      assert.equal(firstBack.gameTime, hidden.gameTime, 'the hidden time was counted into the first frame back');
      assert.ok((await state(page)).gameTime > hidden.gameTime, 'game time does not go on after the page is shown');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});

describe('the game in harder conditions', () => {
  test('a desktop mouse drives the tractor', async () => {
    const context = await shared.browser.newContext(DESKTOP);
    try {
      const { page, problems } = await openGame(context);
      const start = await state(page);
      await page.mouse.move(640, 600);
      await page.mouse.down();
      for (const y of [580, 550, 520, 500]) {
        await page.mouse.move(640, y);
        await framesLater(page, 1);
      }
      await page.waitForFunction((from) => {
        const [x, z] = window.plomaState().tractor.position;
        return Math.hypot(x - from[0], z - from[1]) > 3;
      }, start.tractor.position, { timeout: WAIT_MS }).catch(() => {});
      const driving = await state(page);
      await page.mouse.up();
      assert.ok(distance(driving.tractor.position, start.tractor.position) > 3,
        `the tractor went from ${start.tractor.position} to ${driving.tractor.position}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the arrow keys and WASD steer in a desktop browser', async () => {
    const context = await shared.browser.newContext(DESKTOP);
    try {
      const { page, problems } = await openGame(context);
      for (const key of ['ArrowUp', 'KeyD']) {
        const start = await state(page);
        await page.keyboard.down(key);
        await page.waitForFunction((from) => {
          const [x, z] = window.plomaState().tractor.position;
          return Math.hypot(x - from[0], z - from[1]) > 3;
        }, start.tractor.position, { timeout: WAIT_MS }).catch(() => {});
        const driving = await state(page);
        await page.keyboard.up(key);
        assert.ok(distance(driving.tractor.position, start.tractor.position) > 3,
          `${key}: the tractor went from ${start.tractor.position} to ${driving.tractor.position}`);
        // Let go, the tractor rolls to a stop.
        await framesLater(page, 90);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a damaged save is kept aside and the game starts fresh', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      await context.addInitScript((key) => localStorage.setItem(key, '{"gameData": {"currentMoney": '), SAVE_KEY);
      const { page, problems } = await openGame(context);
      await framesLater(page, 2);
      assert.equal(await page.evaluate(() => localStorage.getItem('GameSave.damaged')), '{"gameData": {"currentMoney": ');
      assert.equal(problems.length, 1, problems.join('\n'));
      assert.match(problems[0], /the saved game "GameSave" cannot be read: .*kept as "GameSave.damaged"/);
    } finally {
      await context.close();
    }
  });

  test('storage that refuses to read or write is reported and the game goes on', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      // As in private modes and full quotas.
      await context.addInitScript(() => {
        Storage.prototype.getItem = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
        Storage.prototype.setItem = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
      });
      const { page, problems, warnings } = await openGame(context);
      await setHidden(page, true);
      await setHidden(page, false);
      await framesLater(page, 3);
      assert.equal(problems.length, 1, problems.join('\n'));
      assert.match(problems[0], /reading the saved game "GameSave" failed: could not read "GameSave" from localStorage \(SecurityError/);
      assert.ok(warnings.some((w) => w.includes('the game was not saved to "GameSave"')), warnings.join('\n'));
      // The player is told too, not only the console.
      const { save } = await state(page);
      assert.equal(save.ok, false);
      assert.match(save.notice, /^Your progress can't be saved right now\./);
    } finally {
      await context.close();
    }
  });

  test('storage filled by other data: the player is told the progress is not kept, and when it is again', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page } = await openGame(context);
      // Other data of the site fills the quota to the last few bytes.
      await page.evaluate(() => {
        let n = 0;
        for (let size = 1 << 20; size >= 1; size >>= 2) {
          for (;;) {
            try { localStorage.setItem(`other-${n++}`, 'x'.repeat(size)); } catch (full) { break; }
          }
        }
      });
      await setHidden(page, true);
      await setHidden(page, false);
      let s = await framesLater(page, 3);
      assert.equal(s.save.ok, false);
      assert.match(s.save.error, /QuotaExceededError/);
      assert.match(s.save.notice, /^Your progress can't be saved right now\./);
      await page.evaluate(() => { for (const key of Object.keys(localStorage)) if (key.startsWith('other-')) localStorage.removeItem(key); });
      await setHidden(page, true);
      await setHidden(page, false);
      s = await framesLater(page, 3);
      assert.equal(s.save.ok, true);
      assert.equal(s.save.notice, 'Saving works again: your progress is safe.');
      assert.ok(await page.evaluate(() => localStorage.getItem('GameSave') !== null));
    } finally {
      await context.close();
    }
  });

  test('a second tab says the game is open elsewhere, writes nothing, and plays once the first is closed', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const first = await openGame(context);
      await setHidden(first.page, true);  // saves
      const saved = await first.page.evaluate(() => localStorage.getItem('GameSave'));
      const second = await openPage(context, shared.site.url, { waitForFirstFrame: false });
      await second.page.waitForFunction(() => /open in another tab/.test(document.getElementById('status-text').textContent),
        null, { timeout: WAIT_MS });
      await second.page.waitForTimeout(2000);
      assert.equal(await second.page.evaluate(() => typeof window.plomaState), 'undefined', 'the second tab started the game');
      // The first plays on and saves; the waiting tab never wrote over it.
      await setHidden(first.page, false);
      await setHidden(first.page, true);
      assert.equal(await second.page.evaluate(() => localStorage.getItem('GameSave')), saved);
      await first.page.close({ runBeforeUnload: true });
      await second.page.waitForFunction(() => window.plomaState?.()?.tractor !== undefined, null, { timeout: START_TIMEOUT_MS });
      assert.ok(second.logs.some((line) => line.includes('Loaded from: GameSave')), 'the second tab read the first one\'s progress');
      assert.deepEqual(second.problems, []);
    } finally {
      await context.close();
    }
  });

  test('the game draws again after the browser restores a lost WebGL context', async () => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const { page, problems, warnings } = await openGame(context);
      await page.evaluate(() => {
        window.plomaLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
        window.plomaLoseContext.loseContext();
      });
      await pageFrames(page, 5);
      const lost = await state(page);
      await pageFrames(page, 10);
      assert.equal((await state(page)).frames, lost.frames, 'the game ran on without a context');
      await page.evaluate(() => window.plomaLoseContext.restoreContext());
      await framesLater(page, 3);

      const image = decodePng(await page.screenshot());
      let grass = 0;
      for (let y = 7; y < image.height; y += 97) {
        for (let x = 7; x < image.width; x += 97) grass += isGrass(image.rgb(x, y)) ? 1 : 0;
      }
      assert.ok(grass > 0, 'nothing of the field is drawn after the restore');
      assert.ok(warnings.some((w) => w.includes('WebGL context was lost')), warnings.join('\n'));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
