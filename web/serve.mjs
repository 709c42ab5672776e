// A small static server for the built site: correct MIME types (browsers only
// stream-compile .wasm served as application/wasm), a file's pre-compressed
// copy (.br, .gz beside it, as scripts/release makes them) to a browser that
// accepts it, every answer revalidated by its ETag (the service worker keeps
// the build for offline play and fetches past the HTTP cache, so the HTTP
// cache only has to never hand out an old build), and nothing outside the
// site folder.
//   node serve.mjs --root <folder> [--port N] [--host]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const MIME_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

// The encodings a request accepts, from its Accept-Encoding (q=0 refuses).
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header ?? '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// The pre-compressed copy to send, best first: [file, encoding] or null.
function compressedCopy(file, request) {
  const accepted = acceptedEncodings(request.headers['accept-encoding']);
  for (const [suffix, encoding] of [['.br', 'br'], ['.gz', 'gzip']]) {
    if (!accepted.has(encoding)) continue;
    try {
      const stat = fs.statSync(file + suffix);
      if (stat.isFile()) return { file: file + suffix, stat, encoding };
    } catch {
      // no such copy
    }
  }
  return null;
}

function send(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
  response.end(`${text}\n`);
}

// Maps a request path into the root, or null when it would leave it.
export function resolveInRoot(root, requestUrl) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(requestUrl, 'http://site.invalid').pathname);
  } catch {
    return null;
  }
  if (pathname.includes('\0')) return null;
  const file = path.resolve(root, `.${pathname}`);
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

function handle(root, base, compress, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.setHeader('Allow', 'GET, HEAD');
    send(response, 405, 'Only GET and HEAD are served.');
    return;
  }
  // Served under a sub-path, as a host may put it: /games/ploma/index.html.
  if (!request.url.startsWith(base)) {
    send(response, 404, `Not found: ${request.url} (the site is served under ${base})`);
    return;
  }
  let file = resolveInRoot(root, `/${request.url.slice(base.length)}`);
  if (file === null) {
    send(response, 400, 'Bad path.');
    return;
  }
  fs.stat(file, (statError, stat) => {
    if (!statError && stat.isDirectory()) {
      file = path.join(file, 'index.html');
      fs.stat(file, (indexError, indexStat) => serveFile(root, file, indexError ? null : indexStat, compress, request, response));
      return;
    }
    serveFile(root, file, statError ? null : stat, compress, request, response);
  });
}

function serveFile(root, file, stat, compress, request, response) {
  if (!stat || !stat.isFile()) {
    const pages = fs.existsSync(root) ? fs.readdirSync(root).filter((name) => name.endsWith('.html')) : [];
    send(response, 404, `Not found: ${request.url}${pages.length ? `\nPages here: ${pages.join(', ')}` : ''}`);
    return;
  }
  const type = MIME_TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
  const copy = compress ? compressedCopy(file, request) : null;
  const sent = copy ?? { file, stat, encoding: null };
  // Weak: the same content in another encoding has the same tag.
  const etag = `W/"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
  const headers = {
    'Content-Type': type,
    'Cache-Control': 'no-cache',
    ETag: etag,
    Vary: 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (request.headers['if-none-match'] === etag) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
  headers['Content-Length'] = sent.stat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  const stream = fs.createReadStream(sent.file);
  stream.on('error', (error) => {
    console.error(`serve-web: reading ${sent.file} failed: ${error.message}`);
    response.destroy(error);
  });
  stream.pipe(response);
}

// Starts serving root; port 0 picks a free one. Resolves with the server and
// its address once it listens.
// `base` is the sub-path the site is served under ("/" or "/games/ploma/");
// `compress: false` never sends the pre-compressed copies (to measure without).
export function startServer({ root, host = '127.0.0.1', port = 8080, base = '/', compress = true }) {
  const absoluteRoot = path.resolve(root);
  if (!fs.existsSync(absoluteRoot)) {
    return Promise.reject(new Error(`the site folder ${absoluteRoot} does not exist; build the web preset first`));
  }
  const prefix = `/${base.replace(/^\/+|\/+$/g, '')}/`.replace(/^\/\/$/, '/');
  const server = http.createServer((request, response) => handle(absoluteRoot, prefix, compress, request, response));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      const actual = server.address().port;
      const shown = host === '0.0.0.0' || host === '::' ? '127.0.0.1' : host;
      resolve({ server, port: actual, url: `http://${shown}:${actual}${prefix}` });
    });
  });
}

function lanAddresses() {
  return Object.values(os.networkInterfaces())
    .flat()
    .filter((entry) => entry && entry.family === 'IPv4' && !entry.internal)
    .map((entry) => entry.address);
}

async function main(argv) {
  const options = { root: null, port: 8080, host: '127.0.0.1', base: '/' };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--root') options.root = argv[++i];
    else if (arg === '--port') options.port = Number(argv[++i]);
    else if (arg === '--host') options.host = '0.0.0.0';
    else if (arg === '--base') options.base = argv[++i];
    else if (arg === '--help' || arg === '-h') {
      console.log('usage: serve-web [--port N] [--host] [--base /sub/path/] [--dev] [--no-build]');
      console.log('  --host also serves the local network; --base serves the site under a sub-path');
      console.log('  --dev serves the development build instead of the release site');
      return;
    } else throw new Error(`unknown option '${arg}' (try --help)`);
  }
  if (!options.root) throw new Error('--root <site folder> is required');
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
    throw new Error('--port needs a number from 0 to 65535');
  }
  const { port, url } = await startServer(options);
  const pages = fs.readdirSync(options.root).filter((name) => name.endsWith('.html') && name !== 'index.html');
  console.log(`serve-web: serving ${path.resolve(options.root)}`);
  console.log(`serve-web: open ${url} to play`);
  if (options.host === '0.0.0.0') {
    const addresses = lanAddresses();
    for (const address of addresses) console.log(`serve-web: on a phone in the same network: http://${address}:${port}/`);
    if (addresses.length === 0) console.log('serve-web: this machine has no local network address to offer');
  }
  for (const page of pages) console.log(`serve-web: also here: ${url}${page}`);
  console.log('serve-web: press Ctrl+C to stop');
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2)).catch((error) => {
    const hint = error.code === 'EADDRINUSE' ? ' (another server has that port; pick one with --port N)' : '';
    console.error(`serve-web: ${error.message}${hint}`);
    process.exit(1);
  });
}
