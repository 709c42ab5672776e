// A session played in the page with ?record, downloaded from the settings
// panel and replayed headless by the native program ends in the same game.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { test } from 'node:test';

import { LEVEL_ONE_SAVE as SAVE, PHONE, openPage, probeState as state, withSiteAndBrowser } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const NATIVE = path.resolve(process.env.PLOMA_NATIVE ?? path.join(here, '../../build/dev/app/ploma'));
const START_TIMEOUT_MS = 90_000;
const WAIT_MS = 60_000;
// Metres and radians: far below what a finger steers, far above a float's last bit.
const POSITION_TOLERANCE = 0.01;
const HEADING_TOLERANCE = 0.001;

const shared = withSiteAndBrowser('index.html');

async function framesLater(page, count) {
  const { frames } = await state(page);
  await page.waitForFunction((target) => window.plomaState().frames >= target, frames + count, { timeout: WAIT_MS });
}

// The game as the player has it. Not compared: what the machine or the
// moment decides (`backend`, `screen`, `ui`, `render`, `storage`, `audio`,
// `frames`, `gameTime`, the settings panel left open in the page) and the
// camera, which eases after the tractor on its own time.
function game(s) {
  return { level: s.level, money: s.money, plots: s.plots, tractor: s.tractor };
}

// A tap at a button the game lists, as a finger on the phone's screen.
async function tap(page, cdp, suffix) {
  const s = await state(page);
  const button = s.buttons.find((b) => b.path.endsWith(suffix) && b.pressable);
  assert.ok(button, `no pressable button ${suffix}: ${s.buttons.map((b) => b.path).join(', ')}`);
  const ratio = s.screen.width / (await page.evaluate(() => window.innerWidth));
  const point = { x: button.tap[0] / ratio, y: (s.screen.height - button.tap[1]) / ratio };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await framesLater(page, 3);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await framesLater(page, 3);
}

// Waits until nothing moves: the game the download ends in stays the game the test compares.
async function settled(page) {
  let last = JSON.stringify(game(await state(page)));
  for (let i = 0; i < 100; i += 1) {
    await framesLater(page, 10);
    const now = JSON.stringify(game(await state(page)));
    if (now === last) return JSON.parse(now);
    last = now;
  }
  assert.fail(`the game did not settle: ${last}`);
}

test('a session recorded in the page replays headless to the same game', async () => {
  assert.ok(fs.existsSync(NATIVE), `no native program at ${NATIVE} to replay with (build the dev preset: ./test --quick)`);
  const context = await shared.browser.newContext({ ...PHONE, acceptDownloads: true });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ploma-record-'));
  try {
    await context.addInitScript((save) => localStorage.setItem('GameSave', save), SAVE);
    const { page, problems } = await openPage(context, `${shared.site.url}?record`, { firstFrameTimeoutMs: START_TIMEOUT_MS });
    await page.waitForFunction(() => window.plomaState()?.tractor !== undefined, null, { timeout: WAIT_MS });
    const start = await state(page);

    // A short drive off the field (sowing would count points on a path a hair
    // apart): the stick pulled down and a little left, then let go.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 620 }] });
    await framesLater(page, 2);
    for (const [x, y] of [[190, 650], [180, 680], [175, 710]]) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
      await framesLater(page, 8);
    }
    await framesLater(page, 40);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const ended = await settled(page);
    assert.ok(Math.hypot(ended.tractor.position[0] - start.tractor.position[0],
      ended.tractor.position[1] - start.tractor.position[1]) > 1, 'the drive moved the tractor too little to tell');

    await tap(page, cdp, 'SettingsButton');
    const downloaded = page.waitForEvent('download', { timeout: WAIT_MS });
    await tap(page, cdp, 'RecordingButton');
    const download = await downloaded;
    assert.equal(download.suggestedFilename(), 'ploma-recording.txt');
    const recording = path.join(dir, 'recording.txt');
    await download.saveAs(recording);
    const after = await state(page);
    assert.match(after.settings.message, /ploma-recording\.txt/);
    assert.deepEqual(game(after), ended, 'the game moved on while the recording was taken');
    assert.deepEqual(problems, []);

    const text = fs.readFileSync(recording, 'utf8');
    const size = text.match(/^# screen (\d+x\d+)/m)?.[1];
    assert.ok(size, `the recording names no screen:\n${text.slice(0, 400)}`);
    assert.match(text, /^screen touch$/m);
    assert.match(text, /^save GameSave /m);
    const out = path.join(dir, 'state.json');
    await promisify(execFile)(NATIVE, ['--headless', '--fast', '--size', size, '--data-dir', path.join(dir, 'data'),
      '--input', recording, '--state-out', out], { timeout: 5 * 60_000 });
    const replayed = game(JSON.parse(fs.readFileSync(out, 'utf8')));
    // The page's math library and the native one may differ in a float's last
    // bit (sines, arc tangents), so the tractor comes to rest a hair apart;
    // everything counted (level, money, each plot's points) is equal.
    const apart = Math.hypot(replayed.tractor.position[0] - ended.tractor.position[0],
      replayed.tractor.position[1] - ended.tractor.position[1]);
    assert.ok(apart < POSITION_TOLERANCE, `the replayed tractor stopped ${apart} m from the page's`);
    assert.ok(Math.abs(replayed.tractor.heading - ended.tractor.heading) < HEADING_TOLERANCE,
      `the replayed tractor heads ${replayed.tractor.heading}, the page's ${ended.tractor.heading}`);
    assert.equal(replayed.tractor.name, ended.tractor.name);
    assert.deepEqual({ ...replayed, tractor: null }, { ...ended, tractor: null });
  } finally {
    await context.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
