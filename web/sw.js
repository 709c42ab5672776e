// The game's service worker: once a page has loaded the game, the game starts
// without a network. Each build's files are kept together in a cache named
// after the build; a page is served only from the cache of the worker that
// controls it, so old and new files never meet. The build step fills in
// BUILD and FILES (tools/make-service-worker.mjs).
'use strict';

const BUILD = '@BUILD@';
// Every file of the build, with the SHA-256 of its contents.
const FILES = @FILES@;
const CACHE = `ploma-${BUILD}`;
const PREFIX = 'ploma-';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Fetches one file past every HTTP cache and checks it is this build's copy:
// a server that was updated in the middle of the install fails it, and the
// worker of the previous build stays in charge.
async function fetchChecked(name, sha256) {
  const response = await fetch(new Request(name, { cache: 'reload' }));
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const body = await response.clone().arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', body));
  if (digest !== sha256) throw new Error(`${name} is not the file of build ${BUILD}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(Object.entries(FILES).map(async ([name, sha256]) => [name, await fetchChecked(name, sha256)]));
    const cache = await caches.open(CACHE);
    await Promise.all(responses.map(([name, response]) => cache.put(name, response)));
    // The page's address without a file name is the page.
    await cache.put('./', (await cache.match('index.html')).clone());
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name)));
  })());
});

// A page that starts while a newer build waits asks for it before it loads
// anything (loader.js), then reloads into it.
self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'ploma-update') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = request.mode === 'navigate' ? new URL(request.url).pathname.replace(/\/$/, '/index.html') : request;
    const cached = await cache.match(key, { ignoreSearch: true });
    return cached ?? fetch(request);
  })());
});
