// Measures how long the game's frames take in Chromium at 1x, 2x and 3x
// device pixel ratios, and saves screenshots of a phone held upright, a phone
// on its side and a desktop window, so a change to drawing can be compared
// before and after.
//   node web/tools/frame-times.mjs [--site DIR] [--out DIR] [--seconds N]
// Prints one line per ratio: game frames per second, wall milliseconds per
// frame, and the CPU milliseconds the browser's processes spent per frame
// (SwiftShader draws on the CPU, so this is the drawing cost, and it holds
// steady when other work shares the machine; Linux only).
import fs from 'node:fs';
import path from 'node:path';

import { launchBrowser } from '../tests/browser.mjs';
import { startServer } from '../serve.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const site = path.resolve(option('--site', 'build/web/site'));
const out = option('--out', '');
const seconds = Number(option('--seconds', '6'));

const PORTRAIT = { width: 390, height: 844 };
const LANDSCAPE = { width: 844, height: 390 };
const DESKTOP = { width: 1280, height: 800 };

async function openGame(browser, url, viewport, scale, mobile) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, isMobile: mobile, hasTouch: mobile });
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.plomaState?.()?.tractor !== undefined, null, { timeout: 120_000 });
  return { context, page };
}

// CPU time in milliseconds of a process and everything it started.
function cpuMs(rootPid) {
  const ticksPerMs = 100 / 1000; // USER_HZ
  const children = new Map();
  const own = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue; // gone meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const ppid = Number(fields[1]);
    own.set(Number(name), (Number(fields[11]) + Number(fields[12])) / ticksPerMs);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(name));
  }
  let total = 0;
  const stack = [rootPid];
  while (stack.length > 0) {
    const pid = stack.pop();
    total += own.get(pid) ?? 0;
    stack.push(...(children.get(pid) ?? []));
  }
  return total;
}

// Game frames over wall time, after the fade-in and the offline copy settled.
async function frameTime(page, pid) {
  await page.waitForTimeout(3000);
  const start = await page.evaluate(() => ({ frames: window.plomaState().frames, at: performance.now() }));
  const cpuStart = cpuMs(pid);
  await page.waitForTimeout(seconds * 1000);
  const end = await page.evaluate(() => ({ frames: window.plomaState().frames, at: performance.now() }));
  const cpu = cpuMs(pid) - cpuStart;
  const frames = Math.max(end.frames - start.frames, 1);
  return { frames, ms: (end.at - start.at) / frames, cpu: cpu / frames };
}

const { server, url } = await startServer({ root: site, host: '127.0.0.1', port: 0 });
const browser = await launchBrowser();
try {
  for (const scale of [1, 2, 3]) {
    const { context, page } = await openGame(browser, url, PORTRAIT, scale, true);
    const { frames, ms, cpu } = await frameTime(page, process.pid); // this script and the browser it started
    const { screen } = await page.evaluate(() => window.plomaState());
    console.log(`${scale}x (${screen.width}x${screen.height}): ${frames} frames in ${seconds} s, ` +
                `${(1000 / ms).toFixed(1)} fps, ${ms.toFixed(1)} ms per frame, ${cpu.toFixed(1)} CPU ms per frame`);
    await context.close();
  }
  if (out) {
    fs.mkdirSync(out, { recursive: true });
    const shots = [
      ['phone-portrait.png', PORTRAIT, 3, true],
      ['phone-landscape.png', LANDSCAPE, 3, true],
      ['desktop.png', DESKTOP, 1, false],
    ];
    for (const [name, viewport, scale, mobile] of shots) {
      const { context, page } = await openGame(browser, url, viewport, scale, mobile);
      await page.waitForTimeout(1500);
      await page.screenshot({ path: path.join(out, name) });
      console.log(`saved ${path.join(out, name)}`);
      await context.close();
    }
  }
} finally {
  await browser.close();
  server.close();
}
