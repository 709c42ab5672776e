// A mid-level game for the drawing measurements: the native program plays
// level 1 headless with the autopilot until most plots are owned and sown,
// and a page context starts from that progress (its GameSave and FieldSave
// put into localStorage before the game reads them).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// The program that plays: --native PATH, else the release build, else the dev build.
export function findNative(option) {
  const candidates = option ? [option] : ['build/release/app/ploma', 'build/dev/app/ploma'];
  const found = candidates.map((p) => path.resolve(p)).find((p) => fs.existsSync(p));
  if (!found) throw new Error(`no native program to play the level (tried ${candidates.join(', ')}); build one or pass --native PATH`);
  return found;
}

// 15,000 autopilot frames: 7 of level 1's 9 plots owned, most of them grown.
export function makeMidLevelSave(native, frames = 15000) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ploma-mid-level-'));
  try {
    execFileSync(native, ['--headless', '--autoplay', '--fast', '--frames', String(frames), '--data-dir', dir], {
      stdio: ['ignore', 'ignore', 'pipe'],
      env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' },
    });
    return {
      GameSave: fs.readFileSync(path.join(dir, 'GameSave'), 'utf8'),
      FieldSave: fs.readFileSync(path.join(dir, 'FieldSave'), 'utf8'),
    };
  } catch (error) {
    throw new Error(`playing to mid-level with ${native} failed: ${error.stderr?.toString().trim() || error.message}`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Puts the save in place for the context's first page only, so a reload
// keeps what was played since.
export function seedSave(context, save) {
  return context.addInitScript((values) => {
    if (sessionStorage.getItem('ploma-seeded')) return;
    for (const [key, text] of Object.entries(values)) localStorage.setItem(key, text);
    sessionStorage.setItem('ploma-seeded', '1');
  }, save);
}
