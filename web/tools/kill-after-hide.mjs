// How often a save written as the page hides survives the browser being
// killed soon after, per store: localStorage (what the game writes as it
// hides, synchronously) and IndexedDB with strict durability, its
// transaction awaited. For each delay, a browser on a fresh profile keeps an
// old value (and closes cleanly), a second one writes the new value, waits
// the delay and is killed (SIGKILL), and a third reads what is left.
//   node web/tools/kill-after-hide.mjs [RUNS]   (RUNS per delay and store, default 3)
// Prints one line per store and delay, then a table; needs web/tests's
// node_modules (npm ci there) and Debian's Chromium.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(path.join(here, '../tests/node_modules/playwright-core/index.mjs'));
const { findChromium } = await import('../tests/browser.mjs');
const { startServer } = await import('../serve.mjs');

const DELAYS_S = [0.1, 0.5, 1, 2, 5, 10, 20, 30];
const RUNS = Number(process.argv[2] ?? 3);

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
async function startBrowser(profile) {
  const child = spawn(findChromium(), [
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

async function once(store, delayS) {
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
  for (const store of ['localStorage', 'IndexedDB']) {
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
console.log('\n| killed after | localStorage kept | IndexedDB (strict) kept | slowest write (local / IDB) |');
console.log('|---|---|---|---|');
for (const delayS of DELAYS_S) {
  const [local, idb] = ['localStorage', 'IndexedDB'].map((s) => table.find((r) => r.store === s && r.delayS === delayS));
  console.log(`| ${delayS} s | ${local.kept}/${local.runs} | ${idb.kept}/${idb.runs} | ${local.writeMs} / ${idb.writeMs} ms |`);
}
site.server.close();
fs.rmSync(root, { recursive: true, force: true });
