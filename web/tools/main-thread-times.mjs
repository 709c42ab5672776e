// Measures the page's main-thread time per game frame on a 390x844 phone
// page mid-level with the CPU slowed down 4x (Chromium's throttling, as phone
// profiles use): how long each animation-frame callback (the game's whole
// frame: input, update, the draw list and the GL calls) keeps the main
// thread, from a trace. Prints p50, p95 and the longest, and the same for
// the thread's own CPU time, which other work on the machine does not
// stretch (under the throttle it is about a quarter of an idle machine's
// wall time), with the frames per second.
//   node web/tools/main-thread-times.mjs [--site DIR] [--native PATH]
//        [--scale N] [--throttle N] [--seconds N] [--runs N]
// The mid-level progress is played by the native program (web/tools/mid-level.mjs).
import path from 'node:path';

import { launchBrowser } from '../tests/browser.mjs';
import { startServer } from '../serve.mjs';
import { findNative, makeMidLevelSave, seedSave } from './mid-level.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const site = path.resolve(option('--site', 'build/web/site'));
const scale = Number(option('--scale', '3'));
const throttle = Number(option('--throttle', '4'));
const seconds = Number(option('--seconds', '8'));
const runs = Number(option('--runs', '2'));
const save = makeMidLevelSave(findNative(option('--native', '')));

function percentile(sorted, share) {
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

// The animation-frame callbacks of the page's main thread in a trace:
// wall milliseconds (what the throttled thread takes) and thread CPU
// milliseconds (its own work, the same however busy the machine is).
function frameTimes(trace) {
  const frames = JSON.parse(trace.toString()).traceEvents.filter(
    (e) => e.name === 'FireAnimationFrame' && e.ph === 'X');
  const sorted = (key) => frames.map((e) => (e[key] ?? 0) / 1000).sort((x, y) => x - y);
  return { wall: sorted('dur'), cpu: sorted('tdur') };
}

function summary(sorted) {
  return `p50 ${percentile(sorted, 0.5).toFixed(2)}, p95 ${percentile(sorted, 0.95).toFixed(2)}, ` +
         `longest ${sorted[sorted.length - 1].toFixed(2)} ms`;
}

const { server, url } = await startServer({ root: site, host: '127.0.0.1', port: 0 });
const browser = await launchBrowser();
try {
  for (let run = 1; run <= runs; ++run) {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
    });
    await seedSave(context, save);
    const page = await context.newPage();
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.plomaState?.()?.tractor !== undefined, null, { timeout: 120_000 });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await page.waitForTimeout(3000); // the fade-in, the offline copy and the throttle settle
    const start = await page.evaluate(() => ({ frames: window.plomaState().frames, at: performance.now() }));
    await browser.startTracing(page, { categories: ['devtools.timeline'] });
    await page.waitForTimeout(seconds * 1000);
    const trace = await browser.stopTracing();
    const end = await page.evaluate(() => ({ frames: window.plomaState().frames, at: performance.now() }));
    const state = await page.evaluate(() => window.plomaState());
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await context.close();

    const { wall, cpu } = frameTimes(trace);
    if (wall.length === 0) throw new Error('the trace holds no animation frames');
    const fps = (1000 * (end.frames - start.frames)) / (end.at - start.at);
    console.log(`run ${run}: ${scale}x, CPU ${throttle}x slower, level ${state.level?.number} with ` +
                `${state.level?.plotsOwned} plots owned, ${fps.toFixed(1)} fps, ${wall.length} frames; ` +
                `main thread per frame ${summary(wall)}; its own CPU time ${summary(cpu)}`);
  }
} finally {
  await browser.close();
  server.close();
}
