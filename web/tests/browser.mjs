// Shared setup for the browser tests: Debian's Chromium through
// playwright-core, the site served on a free local port, and a page opener
// that records everything the page complains about.
import fs from 'node:fs';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { startServer } from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SITE_DIR = path.resolve(process.env.PLOMA_WEB_SITE ?? path.join(here, '../../build/web/site'));
export const PROBE_SETTINGS = JSON.parse(fs.readFileSync(path.join(here, '../probe/assets/probe.json'), 'utf8'));

// A tall phone: 390 x 844 CSS pixels at three device pixels each.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const DESKTOP = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

// WebGL2 needs a GL even headless: ANGLE on SwiftShader renders on the CPU.
const CHROMIUM_ARGS = [
  '--use-gl=angle',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

export function findChromium() {
  if (process.env.PLOMA_CHROMIUM) return process.env.PLOMA_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH (install it with scripts/setup web, or set PLOMA_CHROMIUM)');
}

export async function startSite(page = 'probe.html') {
  if (!fs.existsSync(path.join(SITE_DIR, page))) {
    throw new Error(`${SITE_DIR}/${page} is missing: build the web preset first (scripts/build-web)`);
  }
  return startServer({ root: SITE_DIR, host: '127.0.0.1', port: 0 });
}

export async function launchBrowser() {
  const executablePath = findChromium();
  try {
    // Playwright adds --no-sandbox itself.
    return await chromium.launch({ executablePath, headless: true, args: CHROMIUM_ARGS, timeout: 60_000 });
  } catch (error) {
    throw new Error(`starting ${executablePath} failed: ${error.message}`);
  }
}

// For a test file: serves the site and starts Chromium before its tests, and
// stops both after them. `shared.site` and `shared.browser` are set once
// the tests run; `page` is what startSite must find built.
export function withSiteAndBrowser(page) {
  const shared = {};
  before(async () => {
    shared.site = await startSite(page);
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    shared.site?.server.close();
  });
  return shared;
}

// Opens a page and collects console errors, uncaught exceptions and failed
// requests, so a test can require that there were none, and every console
// line in order (`logs`).
export async function openPage(context, url, { waitForFirstFrame = true, firstFrameTimeoutMs = 30_000 } = {}) {
  const page = await context.newPage();
  const problems = [];
  const warnings = [];
  const requests = [];
  const logs = [];
  page.on('console', (message) => {
    logs.push(message.text());
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    if (message.type() === 'warning') warnings.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  page.on('request', (request) => requests.push(request.url()));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()} for ${response.url()}`);
  });
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  let wallMs = null;
  if (waitForFirstFrame) {
    try {
      await page.waitForFunction(() => window.plomaFirstFrameMs !== undefined, null, { timeout: firstFrameTimeoutMs });
    } catch (error) {
      const status = await page.locator('#status-text').textContent().catch(() => '?');
      throw new Error(`the page drew no frame within ${firstFrameTimeoutMs / 1000} s (page says "${status}"; ${problems.join('; ') || 'no errors logged'})`);
    }
    wallMs = Date.now() - started;
  }
  return { page, problems, warnings, requests, logs, wallMs };
}

// Adds a number to build/web/web-test-metrics.json, which scripts/test-web
// reports at the end.
export function writeMetric(name, value) {
  const file = path.join(SITE_DIR, '..', 'web-test-metrics.json');
  const metrics = fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
  metrics[name] = value;
  fs.writeFileSync(file, `${JSON.stringify(metrics, null, 2)}\n`);
}

// Level 1 with its tutorial done and money for every plot: a start where
// the player's own touches decide what happens.
export const LEVEL_ONE_SAVE = JSON.stringify({
  gameData: { currentLevelIndex: 0, currentMoney: 10000 },
  levels: [{ levelName: 'Sunny Meadow', currentPlotsBoughtCount: 1, hasCompletedTutorial: true }],
});

// The page's state snapshot (the probe's and the game's alike).
export function probeState(page) {
  return page.evaluate(() => window.plomaState());
}

// Waits until the program has drawn `count` more frames, so input sent
// before has been handled and shown.
export async function nextFrames(page, count = 2) {
  const { frame } = await probeState(page);
  await page.waitForFunction((target) => window.plomaState().frame >= target, frame + count, { timeout: 10_000 });
  return probeState(page);
}

// Drives the tractor with the arrow keys, as a desktop player does, toward
// the ground point `target` [x, z] until `arrived(state)` holds; fails after
// `timeoutMs`, saying where the tractor got to.
export async function driveWithKeys(page, target, arrived, timeoutMs) {
  const held = new Set();
  const hold = async (key, on) => {
    if (on && !held.has(key)) { await page.keyboard.down(key); held.add(key); }
    if (!on && held.has(key)) { await page.keyboard.up(key); held.delete(key); }
  };
  const deadline = Date.now() + timeoutMs;
  try {
    for (;;) {
      const s = await probeState(page);
      if (arrived(s)) return;
      if (Date.now() > deadline) throw new Error(`the tractor did not get there; it is at ${s.tractor.position}`);
      const [dx, dz] = [target[0] - s.tractor.position[0], target[1] - s.tractor.position[1]];
      await hold('ArrowRight', dx > 0.6);
      await hold('ArrowLeft', dx < -0.6);
      await hold('ArrowUp', dz > 0.6);
      await hold('ArrowDown', dz < -0.6);
      await page.waitForTimeout(50);
    }
  } finally {
    for (const key of [...held]) await page.keyboard.up(key);
  }
}
