// Sound in the browser: a page may make sound only after the player touched
// it, so the game opens its audio at the first tap and plays nothing before.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { PHONE, openPage, withSiteAndBrowser } from './browser.mjs';

const START_TIMEOUT_MS = 90_000;
const WAIT_MS = 60_000;

const shared = withSiteAndBrowser('index.html');

// The sample rate of the music's tunes, which no other clip has.
const MUSIC_RATE = 11025;

// Counts every Web Audio context the page makes and every buffer it starts,
// and notes when each of the music's buffers is to start and how long it
// lasts, before any of the page's own code runs.
function watchWebAudio(musicRate) {
  const seen = { contexts: 0, starts: 0, states: [], music: [] };
  window.plomaAudioSeen = seen;
  const Native = window.AudioContext;
  class Watched extends Native {
    constructor(...args) {
      super(...args);
      seen.contexts += 1;
      seen.states.push(() => this.state);
    }
  }
  window.AudioContext = Watched;
  window.webkitAudioContext = Watched;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    seen.starts += 1;
    if (this.buffer?.sampleRate === musicRate) {
      this.plomaMusic = { at: args[0] ?? 0, length: this.buffer.duration, cancelled: false };
      seen.music.push(this.plomaMusic);
    }
    return start.apply(this, args);
  };
  // Queueing a tune on a looping voice takes back the buffers already
  // scheduled and schedules them again: a buffer stopped before its start
  // was never heard.
  const stop = AudioBufferSourceNode.prototype.stop;
  AudioBufferSourceNode.prototype.stop = function (...args) {
    if (this.plomaMusic && (args[0] ?? this.context.currentTime) <= this.plomaMusic.at) this.plomaMusic.cancelled = true;
    return stop.apply(this, args);
  };
}

function heard(page) {
  return page.evaluate(() => {
    const seen = window.plomaAudioSeen;
    return { contexts: seen.contexts, starts: seen.starts, states: seen.states.map((s) => s()), audio: window.plomaState().audio };
  });
}

// The page shown as the game hides and shows it when the player switches apps.
function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function framesLater(page, count) {
  const { frames } = await page.evaluate(() => window.plomaState());
  await page.waitForFunction((target) => window.plomaState().frames >= target, frames + count, { timeout: WAIT_MS });
}

describe('sound in the browser', () => {
  test('no clip plays before the first touch, the farm is heard after it, and a hidden page is silent', async (t) => {
    const context = await shared.browser.newContext(PHONE);
    try {
      await context.addInitScript(watchWebAudio, MUSIC_RATE);
      const { page, problems } = await openPage(context, shared.site.url, { firstFrameTimeoutMs: START_TIMEOUT_MS });
      await page.waitForFunction(() => window.plomaState()?.tractor !== undefined, null, { timeout: WAIT_MS });
      // Long enough for the fade-in, the ambience and the tractor's engine to ask for sound.
      await framesLater(page, 90);
      const early = await heard(page);
      assert.equal(early.contexts, 0, 'an audio context was made before the first touch');
      assert.equal(early.starts, 0, 'a clip played before the first touch');
      assert.equal(early.audio.started, false);
      assert.equal(early.audio.played, 0);

      // The first touch taps the settings button at the top right, whose
      // click is the first thing heard.
      const cdp = await context.newCDPSession(page);
      // 144 units wide, 40 in from the corner; a unit is a third of a CSS pixel.
      const button = { x: 390 - (40 + 72) / 3, y: (40 + 72) / 3 };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [button] });
      await framesLater(page, 1);
      const during = await heard(page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await page.waitForFunction(() => window.plomaState().audio.started, null, { timeout: WAIT_MS });
      await page.waitForFunction(() => window.plomaAudioSeen.starts > 0, null, { timeout: WAIT_MS });
      // The loops' samples are made after the first touch, a slice a frame:
      // each starts as soon as it is ready.
      await page.waitForFunction(() => ['SoundAmbientFarm', 'SoundEngineHum'].every((loop) => window.plomaState().audio.loops.includes(loop)),
        null, { timeout: WAIT_MS }).catch(() => {});
      const later = await heard(page);
      t.diagnostic(`after the tap: ${later.contexts} context(s) ${later.states.join(', ')}, ${later.starts} buffer starts, loops ${later.audio.loops.join(', ')}`);

      assert.equal(during.contexts, 0, 'a finger still down is not yet a gesture the browser accepts');
      assert.equal(later.contexts, 1);
      assert.equal(later.states[0], 'running');
      assert.equal(later.audio.device, 'openal');
      assert.ok(later.audio.loops.includes('SoundAmbientFarm'), `loops: ${later.audio.loops}`);
      assert.ok(later.audio.loops.includes('SoundEngineHum'), `loops: ${later.audio.loops}`);
      assert.equal(later.audio.played, 1, "the button's click was heard");

      // A hidden page (another app in front) is silent until it is shown again.
      const contextState = () => page.evaluate(() => window.plomaAudioSeen.states[0]());
      await setHidden(page, true);
      await page.waitForFunction(() => window.plomaAudioSeen.states[0]() === 'suspended', null, { timeout: WAIT_MS });
      await setHidden(page, false);
      await page.waitForFunction(() => window.plomaAudioSeen.states[0]() === 'running', null, { timeout: WAIT_MS });
      assert.equal(await contextState(), 'running');

      // The music's tunes are queued on one voice: the first goes round
      // until the second is made (a slice a frame), which is then to start
      // the moment the tune before it ends, with no gap.
      await page.waitForFunction(() => window.plomaAudioSeen.music.some((start) => !start.cancelled && Math.abs(start.length - 16) > 1), null,
        { timeout: 2 * WAIT_MS });
      const music = await page.evaluate(() => window.plomaAudioSeen.music.filter((start) => !start.cancelled));
      const next = music.findIndex((start) => Math.abs(start.length - 16) > 1);
      t.diagnostic(`music: ${music.map((start) => `${start.length.toFixed(2)} s at ${start.at.toFixed(3)}`).join(', ')}`);
      assert.ok(next > 0 && Math.abs(music[0].length - 16) < 0.01, 'the music starts with its 16 s tune');
      const gap = music[next].at - (music[next - 1].at + music[next - 1].length);
      assert.ok(Math.abs(gap) < 0.001, `a gap of ${gap} s between the tunes`);
      await page.waitForFunction(() => window.plomaState().audio.playlists.SoundMusic === 'SoundMusicMeadow', null, { timeout: WAIT_MS });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
