// How often a save written as the page hides survives the browser being
// killed soon after, per store: localStorage (what the game writes as it
// hides, synchronously) and IndexedDB with strict durability, its
// transaction awaited. For each delay, a browser on a fresh profile keeps an
// old value (and closes cleanly), a second one writes the new value, waits
// the delay and is killed (SIGKILL), and a third reads what is left.
//   node web/tools/kill-after-hide.mjs [RUNS] [DELAYS]   (RUNS per delay and store, default 3;
//   DELAYS in seconds, default 0.1,0.5,1,2,5,10,20,30)
// With the site built (scripts/build-web), the game's own hide save is
// measured too. Prints one line per store and delay, then a table; needs
// web/tests's node_modules (npm ci there) and Debian's Chromium.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(path.join(here, '../tests/node_modules/playwright-core/index.mjs'));
const { findChromium } = await import('../tests/browser.mjs');
const { startServer } = await import('../serve.mjs');

const RUNS = Number(process.argv[2] ?? 3);
const DELAYS_S = (process.argv[3] ?? '0.1,0.5,1,2,5,10,20,30').split(',').map(Number);

const PAGE = `<!doctype html><meta charset="utf-8"><title>kill after hide</title><script>
function openDb() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('ploma', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('store');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}
window.write = async (store, value) => {
  if (store === 'localStorage') { localStorage.setItem('GameSave', value); return; }
  const db = await openDb();
  await new Promise((resolve, reject) => {
    const tx = db.transaction('store', 'readwrite', { durability: 'strict' });
    tx.objectStore('store').put(value, 'GameSave');
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
  });
  db.close();
};
window.read = async (store) => {
  if (store === 'localStorage') return localStorage.getItem('GameSave');
  const db = await openDb();
  return new Promise((resolve) => {
    const get = db.transaction('store').objectStore('store').get('GameSave');
    get.onsuccess = () => resolve(get.result ?? null);
    get.onerror = () => resolve(null);
  });
};
</script>`;

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'ploma-kill-site-'));
fs.writeFileSync(path.join(root, 'index.html'), PAGE);
const site = await startServer({ root, host: '127.0.0.1', port: 0 });
const url = site.url;

// A browser of our own on `profile`, so that it can be killed like a phone kills it.
async function startBrowser(profile, extraArgs = []) {
  const child = spawn(findChromium(), [...extraArgs,
    '--headless=new', '--no-sandbox', '--no-first-run', '--disable-background-networking', '--disable-sync',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank',
  ], { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const match = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (match) resolve(match[1]);
    });
    child.on('exit', () => reject(new Error(`chromium ended early: ${text.slice(-400)}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const page = await browser.contexts()[0].newPage();
  await page.goto(url);
  return { child, browser, page };
}

function kill(child) {
  return new Promise((resolve) => {
    child.once('exit', resolve);
    process.kill(-child.pid, 'SIGKILL');
  });
}

async function closeCleanly({ child, browser }) {
  const exited = new Promise((resolve) => child.once('exit', resolve));
  await browser.close().catch(() => {});
  await Promise.race([exited, new Promise((r) => setTimeout(r, 5000))]);
  if (child.exitCode === null) await kill(child);
}

// The game itself (the built site, PLOMA_WEB_SITE or build/web/site): the
// hide save it makes when the page is reported hidden, and afterwards the
// stamp of the copy its store would read (the newer of localStorage and
// IndexedDB), read from a page of the site that is not the game.
const SITE = process.env.PLOMA_WEB_SITE ?? path.join(here, '../../build/web/site');
const game = fs.existsSync(path.join(SITE, 'index.html')) ? await startServer({ root: SITE, host: '127.0.0.1', port: 0 }) : null;
const GL_ARGS = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

async function gameOnce(delayS) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ploma-kill-profile-'));
  const hide = (page) => page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const openGame = async (run) => {
    await run.page.goto(game.url);
    await run.page.waitForFunction(() => window.plomaState?.()?.tractor !== undefined, null, { timeout: 120_000 });
  };
  try {
    let run = await startBrowser(profile, GL_ARGS);
    await openGame(run);
    await hide(run.page);
    await closeCleanly(run);
    run = await startBrowser(profile, GL_ARGS);
    await openGame(run);
    const started = Date.now();
    await hide(run.page);
    const stamp = await run.page.evaluate(() => localStorage.getItem('ploma-written:GameSave'));
    const writeMs = Date.now() - started;
    await new Promise((r) => setTimeout(r, delayS * 1000));
    await kill(run.child);
    run = await startBrowser(profile, GL_ARGS);
    await run.page.goto(new URL('manifest.webmanifest', game.url).href);
    const found = await run.page.evaluate(() => new Promise((resolve) => {
      const local = Number(localStorage.getItem('ploma-written:GameSave') || NaN);
      const request = indexedDB.open('ploma', 1);
      request.onerror = () => resolve(String(local));
      request.onsuccess = () => {
        const get = request.result.transaction('preferences').objectStore('preferences').get('GameSave');
        get.onsuccess = () => {
          const kept = get.result;
          resolve(String(kept && (Number.isNaN(local) || kept.stamp >= local) ? kept.stamp : local));
        };
        get.onerror = () => resolve(String(local));
      };
    }));
    await closeCleanly(run);
    return { found: found === stamp ? 'new' : found, writeMs };
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function once(store, delayS) {
  if (store === 'game') return gameOnce(delayS);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ploma-kill-profile-'));
  try {
    let run = await startBrowser(profile);
    await run.page.evaluate((s) => window.write(s, 'old'), store);
    await closeCleanly(run);
    run = await startBrowser(profile);
    const started = Date.now();
    await run.page.evaluate((s) => window.write(s, 'new'), store);
    const writeMs = Date.now() - started;
    await new Promise((r) => setTimeout(r, delayS * 1000));
    await kill(run.child);
    run = await startBrowser(profile);
    const found = await run.page.evaluate((s) => window.read(s), store);
    await closeCleanly(run);
    return { found, writeMs };
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const table = [];
for (const delayS of DELAYS_S) {
  for (const store of game ? ['localStorage', 'IndexedDB', 'game'] : ['localStorage', 'IndexedDB']) {
    let kept = 0;
    let lost = 0;
    let writeMs = 0;
    for (let i = 0; i < RUNS; ++i) {
      const result = await once(store, delayS);
      if (result.found === 'new') ++kept;
      else ++lost;
      writeMs = Math.max(writeMs, result.writeMs);
    }
    console.log(`kill-after-hide: ${store} killed ${delayS} s after the save: ${kept}/${RUNS} kept the new value, ` +
                `${lost} came back older (slowest write ${writeMs} ms)`);
    table.push({ store, delayS, kept, runs: RUNS, writeMs });
  }
}
console.log('\n| killed after | localStorage kept | IndexedDB (strict) kept | the game kept | slowest write (local / IDB) |');
console.log('|---|---|---|---|---|');
for (const delayS of DELAYS_S) {
  const [local, idb, played] = ['localStorage', 'IndexedDB', 'game'].map((s) => table.find((r) => r.store === s && r.delayS === delayS));
  const gameCell = played ? `${played.kept}/${played.runs}` : 'not built';
  console.log(`| ${delayS} s | ${local.kept}/${local.runs} | ${idb.kept}/${idb.runs} | ${gameCell} | ${local.writeMs} / ${idb.writeMs} ms |`);
}
site.server.close();
game?.server.close();
fs.rmSync(root, { recursive: true, force: true });
