// Measures the time to the game's first drawn frame on a phone-sized page of
// a fresh profile (nothing cached) under Chromium's network emulation: "slow
// 4G" (1.6 Mbit/s, 150 ms round trips), "4G" (9 Mbit/s, 40 ms) and the local
// machine unthrottled. Prints a table with the bytes the page downloaded.
//   node web/tools/first-frame.mjs [--site DIR] [--no-compression] [--runs N]
// --no-compression serves the files as they are, as a host without
// Content-Encoding would.
import path from 'node:path';

import { PHONE, launchBrowser } from '../tests/browser.mjs';
import { startServer } from '../serve.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const site = path.resolve(option('--site', 'build/web/site'));
const compress = !process.argv.includes('--no-compression');
const runs = Number(option('--runs', '3'));

const NETWORKS = [
  { name: 'slow 4G', latency: 150, downloadThroughput: (1.6e6 / 8), uploadThroughput: (750e3 / 8) },
  { name: '4G', latency: 40, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) },
  { name: 'local', latency: 0, downloadThroughput: -1, uploadThroughput: -1 },
];

const { server, url } = await startServer({ root: site, host: '127.0.0.1', port: 0, compress });
const browser = await launchBrowser();
try {
  console.log(`first-frame: ${site} (${compress ? 'pre-compressed copies sent' : 'no compression'}), median of ${runs}`);
  console.log('network     first frame   downloaded');
  for (const network of NETWORKS) {
    const times = [];
    let bytes = 0;
    for (let run = 0; run < runs; ++run) {
      const context = await browser.newContext(PHONE);
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
      let received = 0;
      cdp.on('Network.loadingFinished', (event) => { received += event.encodedDataLength; });
      await page.goto(url, { waitUntil: 'load', timeout: 300_000 });
      await page.waitForFunction(() => window.plomaFirstFrameMs !== undefined, null, { timeout: 300_000 });
      times.push(await page.evaluate(() => window.plomaFirstFrameMs));
      bytes = received;
      await context.close();
    }
    times.sort((a, b) => a - b);
    const median = times[Math.floor(times.length / 2)];
    console.log(`${network.name.padEnd(10)} ${(median / 1000).toFixed(2).padStart(8)} s   ${(bytes / 1e6).toFixed(2).padStart(7)} MB`);
  }
} finally {
  await browser.close();
  server.close();
}
