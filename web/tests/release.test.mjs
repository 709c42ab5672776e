// The release site (scripts/release) as a host serves it: pre-compressed
// files with their encodings, under a sub-path, and the player's progress
// exported from one browser profile and imported into another.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startServer } from '../serve.mjs';
import { PHONE, launchBrowser, openPage } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const version = /project\(Ploma VERSION ([0-9.]+)/.exec(fs.readFileSync(path.join(repo, 'CMakeLists.txt'), 'utf8'))[1];
const RELEASE_SITE = path.resolve(process.env.PLOMA_RELEASE_SITE ?? path.join(repo, `dist/ploma-${version}-web`));
const BASE = '/games/ploma/';
const START_TIMEOUT_MS = 120_000;
const WAIT_MS = 30_000;

// Level 2 with money and an upgrade: progress a fresh profile cannot have.
const LEVEL_2_SAVE = JSON.stringify({
  gameData: { currentLevelIndex: 1, currentMoney: 777 },
  harvestStat: { currentMaxHarvestIncrement: 2, currentWidthIncrement: 0.0, currentMaxHarvestUpgradeIndex: 1, currentWidthUpgradeIndex: 0 },
  movementStat: { currentMoveSpeedIncrement: 0, currentMoveSpeedUpgradeIndex: 0 },
  levels: [
    { levelName: 'Sunny Meadow', currentPlotsBoughtCount: 9, hasCompletedTutorial: true },
    { levelName: 'Apple Orchard', currentPlotsBoughtCount: 3, hasCompletedTutorial: true },
  ],
});

const built = fs.existsSync(path.join(RELEASE_SITE, 'index.html'));
const shared = {};
before(async () => {
  if (!built) return;
  shared.site = await startServer({ root: RELEASE_SITE, host: '127.0.0.1', port: 0, base: BASE });
  shared.browser = await launchBrowser();
});
after(async () => {
  await shared.browser?.close();
  shared.site?.server.close();
});

const state = (page) => page.evaluate(() => window.plomaState());

async function openGame(context) {
  const opened = await openPage(context, shared.site.url, { firstFrameTimeoutMs: START_TIMEOUT_MS });
  await opened.page.waitForFunction(() => window.plomaState()?.tractor !== undefined, null, { timeout: WAIT_MS });
  await opened.page.waitForFunction(() => window.plomaState().gameTime > 1.5, null, { timeout: WAIT_MS });
  return opened;
}

// Taps a button named by the end of its path, as a finger would.
async function tap(context, page, name) {
  const find = (s, n) => s.buttons.find((b) => b.path.endsWith(`/${n}`) && b.pressable);
  await page.waitForFunction(([n, source]) => new Function('s', 'n', `return (${source})(s, n)`)(window.plomaState(), n),
    [name, find.toString()], { timeout: WAIT_MS }).catch(() => {});
  const shown = await state(page);
  const button = find(shown, name);
  assert.ok(button, `no pressable ${name} among ${shown.buttons.map((b) => b.path).join(', ')}`);
  const ratio = shown.render.pixelRatio;
  const point = { x: button.tap[0] / ratio, y: (shown.screen.height - button.tap[1]) / ratio };
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await page.waitForFunction((f) => window.plomaState().frames >= f, shown.frames + 2, { timeout: WAIT_MS });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction((f) => window.plomaState().frames >= f, shown.frames + 4, { timeout: WAIT_MS });
}

// What a progress decides, as the snapshot shows it.
function progressOf(s) {
  return { level: s.level, money: s.money, upgrades: s.upgrades, plots: s.plots.map((p) => [p.owned, p.forSale]) };
}

describe('the release site', { skip: built ? false : `no release site at ${RELEASE_SITE} (scripts/release --web-only)` }, () => {
  test('is served compressed from a sub-path and plays', async (t) => {
    const context = await shared.browser.newContext(PHONE);
    try {
      const encodings = {};
      context.on('response', async (response) => {
        const name = new URL(response.url()).pathname.slice(BASE.length);
        encodings[name] = (await response.allHeaders())['content-encoding'] ?? 'identity';
      });
      const { page, problems, requests } = await openGame(context);
      const s = await state(page);
      assert.equal(s.scene, 'GameScene');
      assert.match(s.version, new RegExp(`^${version.replace(/\./g, '\\.')}(\\+|$)`));
      assert.ok(requests.every((url) => new URL(url).pathname.startsWith(BASE)), `a request left ${BASE}: ${requests.join(', ')}`);
      for (const name of ['ploma.wasm', 'ploma.data', 'ploma.js', 'index.html']) {
        t.diagnostic(`${name}: ${encodings[name]}`);
        assert.ok(['br', 'gzip'].includes(encodings[name]), `${name} came ${encodings[name]}`);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }

    // What a plain client gets: the file as it is, the right type, and a revalidation.
    const plain = await fetch(`${shared.site.url}ploma.wasm`, { headers: { 'Accept-Encoding': 'identity' } });
    assert.equal(plain.headers.get('content-type'), 'application/wasm');
    assert.equal(plain.headers.get('content-encoding'), null);
    assert.equal(Number(plain.headers.get('content-length')), fs.statSync(path.join(RELEASE_SITE, 'ploma.wasm')).size);
    const again = await fetch(`${shared.site.url}ploma.wasm`, { headers: { 'If-None-Match': plain.headers.get('etag'), 'Accept-Encoding': 'identity' } });
    assert.equal(again.status, 304);
    const br = await fetch(`${shared.site.url}ploma.data`, { headers: { 'Accept-Encoding': 'gzip;q=0, br' } });
    assert.equal(br.headers.get('content-encoding'), 'br');
  });

  test('progress exported in level 2 imports into a fresh profile; a damaged file changes nothing', async (t) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ploma-export-'));
    const first = await shared.browser.newContext({ ...PHONE, acceptDownloads: true });
    let exported;
    let played;
    try {
      await first.addInitScript((save) => { if (!localStorage.getItem('GameSave')) localStorage.setItem('GameSave', save); }, LEVEL_2_SAVE);
      const { page, problems } = await openGame(first);
      played = await state(page);
      assert.equal(played.level.index, 1, 'the game did not start in level 2');
      await tap(first, page, 'SettingsButton');
      const downloading = page.waitForEvent('download', { timeout: WAIT_MS });
      downloading.catch(() => {});  // a failed tap says why first
      await tap(first, page, 'ExportButton');
      const download = await downloading;
      exported = path.join(folder, download.suggestedFilename());
      await download.saveAs(exported);
      assert.match((await state(page)).settings.message, /^Progress exported: /);
      assert.equal((await state(page)).storage.persist !== 'not asked', true, 'progress was made, but keeping it was never asked for');
      assert.deepEqual(problems, []);
    } finally {
      await first.close();
    }

    const fresh = await shared.browser.newContext(PHONE);
    try {
      const { page, problems } = await openGame(fresh);
      assert.equal((await state(page)).level.index, 0);

      // A damaged copy first: refused, and nothing changes.
      const damaged = path.join(folder, 'damaged.json');
      fs.writeFileSync(damaged, fs.readFileSync(exported, 'utf8').replace('currentMoney', 'currentMoney\\":\\"lots\\",\\"x'));
      await tap(fresh, page, 'SettingsButton');
      let chooser = page.waitForEvent('filechooser', { timeout: WAIT_MS });
      chooser.catch(() => {});
      await tap(fresh, page, 'ImportButton');
      await (await chooser).setFiles(damaged);
      await page.waitForFunction(() => window.plomaState().settings.message !== '', null, { timeout: WAIT_MS });
      const refused = await state(page);
      t.diagnostic(refused.settings.message);
      assert.match(refused.settings.message, /^This file cannot be imported: .*Nothing changed\.$/);
      assert.equal(refused.settings.confirming, false);
      // Untouched: what the fresh game saved of itself, if it saved yet.
      const stored = await page.evaluate(() => localStorage.getItem('GameSave'));
      assert.equal(stored === null ? 0 : JSON.parse(stored).gameData.currentLevelIndex, 0);
      assert.equal(await page.evaluate(() => localStorage.getItem('ProgressBackup')), null);
      assert.equal(refused.level.index, 0);

      chooser = page.waitForEvent('filechooser', { timeout: WAIT_MS });
      chooser.catch(() => {});
      await tap(fresh, page, 'ImportButton');
      await (await chooser).setFiles(exported);
      await page.waitForFunction(() => window.plomaState().settings.confirming, null, { timeout: WAIT_MS });
      assert.match((await state(page)).settings.message, /^Replace this progress with level 2, \$777\?/);
      await tap(fresh, page, 'ConfirmButton');
      await page.waitForFunction(() => window.plomaState().level?.index === 1 && window.plomaState().tractor, null, { timeout: WAIT_MS });
      await page.waitForFunction(() => window.plomaState().gameTime > 1.5, null, { timeout: WAIT_MS });
      const imported = await state(page);
      assert.deepEqual(progressOf(imported), progressOf(played));
      const backup = JSON.parse(await page.evaluate(() => localStorage.getItem('ProgressBackup')));
      assert.equal(JSON.parse(backup.keys.GameSave).gameData.currentLevelIndex, 0, 'the replaced progress was not kept');
      assert.deepEqual(problems, []);
    } finally {
      await fresh.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});
