// The game as a home-screen app: the manifest that makes it one, and the
// service worker that lets it start without a network and swaps builds whole.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { PHONE, SITE_DIR, launchBrowser, openPage } from './browser.mjs';
import { decodePng } from './png.mjs';
import { startServer } from '../serve.mjs';

const WAIT_MS = 90_000;

let browser;

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

async function serve(root) {
  const site = await startServer({ root, host: '127.0.0.1', port: 0 });
  site.stop = () => new Promise((resolve) => {
    site.server.closeAllConnections();
    site.server.close(resolve);
  });
  return site;
}

async function openGame(context, url) {
  const opened = await openPage(context, url, { firstFrameTimeoutMs: WAIT_MS });
  await opened.page.waitForFunction(() => window.plomaState()?.tractor !== undefined, null, { timeout: WAIT_MS });
  return opened;
}

// Resolves once this page's service worker has kept the build and is active.
function offlineReady(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return { scope: registration.scope, caches: await caches.keys() };
  });
}

async function drive(page) {
  const start = await page.evaluate(() => window.plomaState());
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 620 }] });
  for (const y of [600, 570, 540, 520]) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 195, y }] });
    await page.waitForTimeout(50);
  }
  await page.waitForFunction((from) => {
    const [x, z] = window.plomaState().tractor.position;
    return Math.hypot(x - from[0], z - from[1]) > 3;
  }, start.tractor.position, { timeout: WAIT_MS }).catch(() => {});
  const moved = await page.evaluate(() => window.plomaState());
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const [x0, z0] = start.tractor.position;
  const [x1, z1] = moved.tractor.position;
  return Math.hypot(x1 - x0, z1 - z0);
}

// Build two in a copy of the site: one changed file, so a new worker with a
// new build name; `takeOverMs` holds the new worker back as it takes over.
async function makeBuildTwo(root, { takeOverMs = 0 } = {}) {
  const loader = path.join(root, 'loader.js');
  fs.appendFileSync(loader, '\nwindow.plomaBuildTwo = true;\n');
  const worker = fs.readFileSync(path.join(root, 'sw.js'), 'utf8');
  const crypto = await import('node:crypto');
  const digest = crypto.createHash('sha256').update(fs.readFileSync(loader)).digest('hex');
  const activate = "self.addEventListener('activate', (event) => {\n  event.waitUntil((async () => {";
  assert.ok(worker.includes(activate), 'the worker takes over in another way now: update this test');
  fs.writeFileSync(path.join(root, 'sw.js'), worker
    .replace(/const BUILD = '[0-9a-f]+'/, "const BUILD = 'build-two'")
    .replace(/("loader\.js": )"[0-9a-f]+"/, `$1"${digest}"`)
    .replace(activate, `${activate}\n    await new Promise((r) => setTimeout(r, ${takeOverMs}));`));
}

describe('the game on the home screen', () => {
  test('the manifest starts it full screen and upright, with the page\'s colours and real icons', async () => {
    const site = await serve(SITE_DIR);
    const context = await browser.newContext(PHONE);
    try {
      const { page, problems } = await openGame(context, site.url);
      const cdp = await context.newCDPSession(page);
      const { url, errors, data } = await cdp.send('Page.getAppManifest');
      assert.ok(url.endsWith('/manifest.webmanifest'), url);
      assert.deepEqual(errors, [], 'the browser could not read the manifest');
      const manifest = JSON.parse(data);
      assert.equal(manifest.display, 'fullscreen');
      assert.equal(manifest.orientation, 'portrait');
      assert.equal(new URL(manifest.start_url, url).href, site.url);
      const themeMeta = await page.locator('meta[name="theme-color"]').getAttribute('content');
      assert.equal(manifest.theme_color, themeMeta, 'the manifest and the page disagree on the theme colour');
      const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
      const [r, g, b] = manifest.background_color.match(/[0-9a-f]{2}/gi).map((h) => parseInt(h, 16));
      assert.equal(background, `rgb(${r}, ${g}, ${b})`, 'the splash colour is not the page\'s');

      for (const size of [192, 512]) {
        const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}` && i.purpose.includes('any'));
        assert.ok(icon, `no ${size} px icon`);
        const png = decodePng(fs.readFileSync(path.join(SITE_DIR, icon.src)));
        assert.deepEqual([png.width, png.height], [size, size], icon.src);
      }
      assert.ok(manifest.icons.some((i) => i.purpose.includes('maskable')), 'no maskable icon for round launchers');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await site.stop();
    }
  });

  test('once loaded, the game starts and plays with no network', async () => {
    const site = await serve(SITE_DIR);
    const context = await browser.newContext(PHONE);
    try {
      const first = await openGame(context, site.url);
      const ready = await offlineReady(first.page);
      assert.equal(ready.scope, site.url);
      assert.equal(ready.caches.filter((name) => name.startsWith('ploma-')).length, 1, ready.caches.join(', '));
      await first.page.close();

      // The server is gone and the browser is offline.
      await site.stop();
      await context.setOffline(true);
      const second = await openGame(context, site.url);
      assert.ok(await drive(second.page) > 3, 'the tractor did not move offline');
      assert.deepEqual(second.problems, []);
    } finally {
      await context.close();
      await site.stop().catch(() => {});
    }
  });

  test('a new build replaces the kept one whole, on the next start', async () => {
    // A copy of the site whose loader changes between two builds.
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'ploma-site-'));
    fs.cpSync(SITE_DIR, root, { recursive: true });
    const site = await serve(root);
    const context = await browser.newContext(PHONE);
    try {
      const first = await openGame(context, site.url);
      const oldCache = (await offlineReady(first.page)).caches.find((name) => name.startsWith('ploma-'));
      await first.page.close();

      await makeBuildTwo(root);

      // The next start finds the new build installed and waiting, switches
      // to it and starts again: every file comes from build two.
      const second = await openGame(context, site.url);
      assert.equal(await second.page.evaluate(() => window.plomaBuildTwo), undefined, 'a running game changed builds');
      await second.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        while (registration.waiting?.state !== 'installed') await new Promise((r) => setTimeout(r, 50));
      });
      await second.page.close();
      const third = await openGame(context, site.url);
      assert.equal(await third.page.evaluate(() => window.plomaBuildTwo), true, 'the page still runs the old build');
      const kept = await third.page.evaluate(() => caches.keys());
      assert.deepEqual(kept.filter((name) => name.startsWith('ploma-')), ['ploma-build-two'], `${oldCache} was not let go`);
      assert.deepEqual(third.problems, []);
    } finally {
      await context.close();
      await site.stop();
      fs.rmSync(root, { recursive: true, force: true });
    }
  });
  test('a new build that is slow to take over still never mixes with the old one', async () => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'ploma-site-'));
    fs.cpSync(SITE_DIR, root, { recursive: true });
    const site = await serve(root);
    const context = await browser.newContext(PHONE);
    try {
      const first = await openGame(context, site.url);
      await offlineReady(first.page);
      await first.page.close();
      // Longer than the loader waits: the old build starts, and the new one takes over while it runs.
      await makeBuildTwo(root, { takeOverMs: 6000 });
      const second = await openGame(context, site.url);
      await second.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        while (registration.waiting?.state !== 'installed') await new Promise((r) => setTimeout(r, 50));
      });
      // A page opened while the old build still runs another: build two is
      // waiting when it starts, and is asked to take over.
      const third = await openPage(context, site.url, { waitForFirstFrame: false });
      await second.page.close({ runBeforeUnload: true });
      // The page starts again once build two is in charge, and then runs build two alone.
      let running;
      for (const started = Date.now(); Date.now() - started < WAIT_MS; await new Promise((r) => setTimeout(r, 200))) {
        running = await third.page.evaluate(() => ({
          buildTwo: window.plomaBuildTwo === true,
          playing: window.plomaState?.()?.tractor !== undefined,
          controller: navigator.serviceWorker.controller?.scriptURL,
        })).catch(() => undefined);
        if (running?.buildTwo && running.playing) break;
      }
      assert.ok(running?.buildTwo && running.playing, `the page did not come back on build two: ${JSON.stringify(running)}`);
      const kept = await third.page.evaluate(() => caches.keys());
      assert.deepEqual(kept.filter((name) => name.startsWith('ploma-')), ['ploma-build-two']);
      assert.deepEqual(third.problems.filter((p) => !/ERR_ABORTED|net::ERR_FAILED/.test(p)), []);
    } finally {
      await context.close();
      await site.stop();
      fs.rmSync(root, { recursive: true, force: true });
    }
  });
});
