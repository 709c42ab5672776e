// Draws the home-screen icons (a field under a sky with the sun) as PNGs, so
// no image files are kept in the repository.
//   node make-icons.mjs <output folder>
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const SIZES = [180, 192, 512];
const SAMPLES = 3; // per axis, for smooth edges

const SKY_TOP = [120, 196, 236];
const SKY_HORIZON = [196, 232, 246];
const FIELD_LIGHT = [90, 158, 60];
const FIELD_DARK = [68, 128, 44];
const SUN = [255, 213, 74];

function mix(a, b, t) {
  return a.map((v, i) => v + (b[i] - v) * t);
}

// The colour at a point of the unit square (y down). The sun stays inside the
// central circle that maskable icons keep.
function colourAt(u, v) {
  const horizon = 0.46;
  if (v < horizon) {
    const dx = u - 0.64;
    const dy = v - 0.27;
    if (dx * dx + dy * dy < 0.105 * 0.105) return SUN;
    return mix(SKY_TOP, SKY_HORIZON, v / horizon);
  }
  // Furrows running to the horizon, fading into one colour where they get
  // too fine to draw.
  const near = (v - horizon) / (1 - horizon);
  const across = (u - 0.5) / Math.max(near, 1e-4);
  const furrow = Math.floor(across * 6 + 0.5) % 2 === 0 ? FIELD_LIGHT : FIELD_DARK;
  return mix(mix(FIELD_LIGHT, FIELD_DARK, 0.5), furrow, Math.min(1, near * 4));
}

function drawIcon(size) {
  const stride = size * 3 + 1;
  const raw = Buffer.alloc(stride * size);
  for (let y = 0; y < size; ++y) {
    raw[y * stride] = 0; // filter: none
    for (let x = 0; x < size; ++x) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < SAMPLES; ++sy) {
        for (let sx = 0; sx < SAMPLES; ++sx) {
          const c = colourAt((x + (sx + 0.5) / SAMPLES) / size, (y + (sy + 0.5) / SAMPLES) / size);
          sum[0] += c[0]; sum[1] += c[1]; sum[2] += c[2];
        }
      }
      const o = y * stride + 1 + x * 3;
      for (let i = 0; i < 3; ++i) raw[o + i] = Math.round(sum[i] / (SAMPLES * SAMPLES));
    }
  }
  return encodePng(size, size, raw);
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function encodePng(width, height, raw) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = 2; // RGB
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const outDir = process.argv[2];
if (!outDir) {
  console.error('make-icons: usage: node make-icons.mjs <output folder>');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
for (const size of SIZES) {
  const file = path.join(outDir, `icon-${size}.png`);
  // Written beside and renamed, so an interrupted build leaves no half icon.
  fs.writeFileSync(`${file}.tmp`, drawIcon(size));
  fs.renameSync(`${file}.tmp`, file);
}
