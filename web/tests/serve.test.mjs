// The development server: what browsers need from it, and nothing outside the
// site folder.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { startServer } from '../serve.mjs';

let root;
let site;

before(async () => {
  const parent = fs.mkdtempSync(path.join(os.tmpdir(), 'ploma-serve-'));
  root = path.join(parent, 'site');
  fs.mkdirSync(root);
  fs.writeFileSync(path.join(root, 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  fs.writeFileSync(path.join(root, 'index.html'), '<!doctype html>');
  fs.writeFileSync(path.join(parent, 'secret.txt'), 'outside the site');
  // A file with its pre-compressed copies, as scripts/release leaves them.
  fs.writeFileSync(path.join(root, 'game.data'), 'plain');
  fs.writeFileSync(path.join(root, 'game.data.gz'), 'gzipped');
  fs.writeFileSync(path.join(root, 'game.data.br'), 'brotli');
  site = await startServer({ root, port: 0 });
});

after(() => {
  site?.server.close();
  fs.rmSync(path.dirname(root), { recursive: true, force: true });
});

// Raw requests, so the paths reach the server exactly as written.
async function get(rawPath, method = 'GET', headers = '') {
  const net = await import('node:net');
  return new Promise((resolve, reject) => {
    const socket = net.connect(site.port, '127.0.0.1', () => {
      socket.write(`${method} ${rawPath} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n${headers}\r\n`);
    });
    let text = '';
    socket.on('data', (chunk) => { text += chunk.toString('latin1'); });
    socket.on('end', () => resolve({ status: Number(text.split(' ')[1]), text }));
    socket.on('error', reject);
  });
}

test('serves wasm with its own MIME type and a length, and the folder index', async () => {
  const wasm = await get('/game.wasm');
  assert.equal(wasm.status, 200);
  assert.match(wasm.text, /content-type: application\/wasm/i);
  assert.match(wasm.text, /content-length: 4/i);
  assert.equal((await get('/')).status, 200);
});

test('refuses paths that leave the site folder', async () => {
  for (const rawPath of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/%2e%2e%2fsecret.txt', '/a/../../secret.txt']) {
    const response = await get(rawPath);
    assert.ok(response.status === 400 || response.status === 404, `${rawPath} answered ${response.status}`);
    assert.doesNotMatch(response.text, /outside the site/, rawPath);
  }
});

test('answers only GET and HEAD', async () => {
  assert.equal((await get('/game.wasm', 'POST')).status, 405);
  assert.equal((await get('/game.wasm', 'HEAD')).status, 200);
});

test('sends the best pre-compressed copy the browser accepts, with the type of the file itself', async () => {
  const cases = [
    ['', 'plain', null],
    ['Accept-Encoding: gzip, deflate\r\n', 'gzipped', 'gzip'],
    ['Accept-Encoding: gzip, deflate, br\r\n', 'brotli', 'br'],
    ['Accept-Encoding: br;q=0, gzip;q=0.5\r\n', 'gzipped', 'gzip'],
    ['Accept-Encoding: br;q=0, gzip;q=0\r\n', 'plain', null],
  ];
  for (const [header, body, encoding] of cases) {
    const response = await get('/game.data', 'GET', header);
    assert.equal(response.status, 200, header);
    assert.ok(response.text.endsWith(`\r\n\r\n${body}`), `${header}: ${response.text}`);
    assert.match(response.text, /content-type: application\/octet-stream/i);
    assert.match(response.text, /vary: accept-encoding/i);
    if (encoding) assert.match(response.text, new RegExp(`content-encoding: ${encoding}\r`, 'i'), header);
    else assert.doesNotMatch(response.text, /content-encoding/i, header);
  }
  // A file without copies goes as it is to any browser.
  assert.doesNotMatch((await get('/index.html', 'GET', 'Accept-Encoding: br\r\n')).text, /content-encoding/i);
});

test('answers a request for what the browser has with 304, and serves a sub-path', async () => {
  const first = await get('/index.html');
  const etag = /etag: (.*)\r/i.exec(first.text)[1];
  assert.match(first.text, /cache-control: no-cache/i);
  assert.equal((await get('/index.html', 'GET', `If-None-Match: ${etag}\r\n`)).status, 304);

  const under = await startServer({ root, port: 0, base: '/games/ploma/' });
  try {
    assert.equal(under.url, `http://127.0.0.1:${under.port}/games/ploma/`);
    assert.equal((await fetch(`${under.url}index.html`)).status, 200);
    assert.equal((await fetch(`${under.url}`)).status, 200);
    assert.equal((await fetch(`http://127.0.0.1:${under.port}/index.html`)).status, 404);
  } finally {
    under.server.close();
  }
});
