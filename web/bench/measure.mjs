// The browser build's figures, measured in headless Chromium on this machine (not part of ./test):
// - the compressed download of a first visit (what web/serve.mjs sends with gzip);
// - the first menu frame after navigation (a first visit, and a second with the files cached);
// - a whole frame of a walk across the world at night at 1280 x 720 (night-walk.txt): the game's
//   update and drawing as the page measures it (--frame-times), and the interval between the
//   browser's animation frames, which holds its compositing too; with NATIVE=path/to/blockstrip, the
//   same walk in the native build (headless, drawn in SDL's software renderer, as the page is here);
// - a save in the browser (the commit to IndexedDB's "done"), and the longest frame while it lasts.
//   node web/bench/measure.mjs            (after ./play --web or ./test built build-web/page)
import { execFileSync } from 'node:child_process';
import { promises as fs, readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import * as t from '../tests/support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const ms = (v) => `${v.toFixed(1)} ms`;

function percentiles(values) {
  const s = [...values].sort((a, b) => a - b);
  const at = (p) => s[Math.min(s.length - 1, Math.floor(p * (s.length - 1)))];
  return { frames: s.length, p50: at(0.5), p99: at(0.99), max: s[s.length - 1] };
}
const show = (p) => `p50 ${ms(p.p50)}, p99 ${ms(p.p99)}, max ${ms(p.max)} (${p.frames} frames)`;

async function downloadSize() {
  const files = ['index.html', 'page.js', 'blockstrip.js', 'blockstrip.wasm', 'blockstrip.data', 'manifest.webmanifest',
                 'sw.js', 'icons/icon-192.png', 'icons/icon-512.png'];
  let raw = 0, zipped = 0;
  for (const f of files) {
    const bytes = readFileSync(path.join(t.PAGE_DIR, f));
    raw += bytes.length;
    zipped += f.endsWith('.png') ? bytes.length : gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download of a first visit: ${(zipped / 1e6).toFixed(2)} MB compressed (${(raw / 1e6).toFixed(2)} MB as built)`);
}

async function firstMenuFrame(server) {
  const phone = await t.launchPhone(await t.newProfile());
  const times = [];
  for (let visit = 0; visit < 2; ++visit) {
    await t.openGame(phone.page, server.base);
    await phone.page.waitForFunction(() => window.blockstripPage.firstFrameMs !== null);
    times.push(await phone.page.evaluate(() => window.blockstripPage.firstFrameMs));
  }
  await phone.context.close();
  console.log(`first menu frame after navigation: ${ms(times[0])} on a first visit, ${ms(times[1])} on the next`);
}

async function nightWalk(server) {
  await fs.copyFile(path.join(here, 'night-walk.txt'), path.join(server.files, 'night-walk.txt'));
  const phone = await t.launchPhone(await t.newProfile(), { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const { page } = phone;
  await page.addInitScript(() => {
    // The browser's animation frames, from the first to the walk's end.
    window.blockstripIntervals = [];
    let last = 0;
    const tick = (now) => {
      if (last) window.blockstripIntervals.push(now - last);
      last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await t.openGame(page, server.base, '?scene=Staza1&seed=4&dt=0.016666&script=night-walk.txt&frame-times=/walk.txt');
  await page.waitForFunction(() => /APP: exit status/.test(window.blockstrip.log()), null, { timeout: 300000 });
  const log = await t.log(page);
  const work = (await page.evaluate(() => window.blockstrip.file('/walk.txt'))).trim().split('\n').map(Number);
  const intervals = await page.evaluate(() => window.blockstripIntervals);
  await phone.context.close();
  // The walk is the last 30 s of 1/60 s frames; before them night fell on long frames.
  const walkFrames = 30 * 60;
  console.log(`night walk in the browser at 1280x720, ${/draws in software/.test(log) ? 'SDL software renderer' : 'WebGL'}:`);
  console.log(`  the game's frame (update and drawing): ${show(percentiles(work.slice(-walkFrames)))}`);
  console.log(`  between animation frames (with the browser's compositing): ${show(percentiles(intervals.slice(-walkFrames)))}`);
  if (process.env.NATIVE) {
    const dir = await fs.mkdtemp(path.join(os.tmpdir(), 'blockstrip-native-'));
    execFileSync(process.env.NATIVE, ['--headless', '--scene', 'Staza1', '--seed', '4', '--dt', '0.016666', '--data-dir', dir,
                                      '--script', path.join(here, 'night-walk.txt'), '--frame-times', path.join(dir, 'walk.txt')],
                 { stdio: 'ignore', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    const native = readFileSync(path.join(dir, 'walk.txt'), 'utf8').trim().split('\n').map(Number);
    console.log(`night walk in the native build (headless, SDL software renderer): ${show(percentiles(native.slice(-walkFrames)))}`);
    await fs.rm(dir, { recursive: true, force: true });
  }
}

async function saveTime(server) {
  const phone = await t.launchPhone(await t.newProfile(), { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const { page } = phone;
  await t.openGame(page, server.base, '?scene=Staza1&seed=4');
  await t.waitForDump(page, (d) => t.hero(d) && Math.abs(t.hero(d).components.RigidBody.velocity[1]) < 0.01);
  const results = [];
  for (let i = 0; i < 5; ++i) {
    const before = await page.evaluate(() => window.blockstrip.store().persisted);
    // A save as the pause panel's way out makes it, measured with the frames around it.
    const longest = await page.evaluate(async () => {
      const intervals = [];
      let last = performance.now(), on = true;
      const tick = (now) => { intervals.push(now - last); last = now; if (on) requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
      delete document.visibilityState;
      delete document.hidden;
      document.dispatchEvent(new Event('visibilitychange'));
      await new Promise((r) => setTimeout(r, 1000));
      on = false;
      return Math.max(...intervals);
    });
    const store = await t.storeSettled(page, before + 1);
    results.push({ ms: store.lastMs, bytes: store.lastBytes, longest });
    await page.waitForTimeout(300);
  }
  await phone.context.close();
  const p = percentiles(results.map((r) => r.ms));
  console.log(`a save in the browser (commit to IndexedDB done, ${(results[0].bytes / 1e3).toFixed(0)} kB): median ${ms(p.p50)}, ` +
              `largest ${ms(p.max)}; longest frame around it ${ms(Math.max(...results.map((r) => r.longest)))}`);
}

const server = await t.startServer();
try {
  await downloadSize();
  await firstMenuFrame(server);
  await saveTime(server);
  await nightWalk(server);
} finally {
  await server.close();
}
