// Writes the site's service worker: web/sw.js with this build's files and
// their SHA-256 filled in, and the build named by a hash over all of them,
// so any change to any file makes a new build with a cache of its own.
//   node make-service-worker.mjs <site folder> <template> <file>...
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [site, template, ...names] = process.argv.slice(2);
if (!site || !template || names.length === 0) {
  console.error('usage: make-service-worker.mjs <site folder> <template> <file>...');
  process.exit(2);
}

const files = {};
const build = crypto.createHash('sha256');
for (const name of names.sort()) {
  let bytes;
  try {
    bytes = fs.readFileSync(path.join(site, name));
  } catch (error) {
    console.error(`make-service-worker: ${name} is missing from ${site} (${error.message})`);
    process.exit(1);
  }
  files[name] = crypto.createHash('sha256').update(bytes).digest('hex');
  build.update(`${name} ${files[name]}\n`);
}
const buildId = build.digest('hex').slice(0, 16);
const text = fs.readFileSync(template, 'utf8')
  .replace('@BUILD@', buildId)
  .replace('@FILES@', JSON.stringify(files, null, 2));
const out = path.join(site, 'sw.js');
// Unchanged builds keep the file as it is, so the browser sees no update.
if (!fs.existsSync(out) || fs.readFileSync(out, 'utf8') !== text) fs.writeFileSync(out, text);
console.log(`make-service-worker: build ${buildId}, ${names.length} files`);
