// What the browser tests share: the page served from build-web/page, Debian's Chromium (the one on
// PATH, or BLOCKSTRIP_CHROMIUM) as a phone held sideways with touch, fingers through the browser's own
// touch events, and the game read through the page's hooks (window.blockstrip).
import { chromium } from 'playwright-core';
import { promises as fs, existsSync, readdirSync, readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const PAGE_DIR = process.env.BLOCKSTRIP_PAGE || path.resolve(here, '../../build-web/page');

/// A phone held sideways: 915 x 412 CSS pixels at a device pixel ratio of 2.625, with touch.
export const PHONE = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
/// A desktop's browser: a 1280 x 720 window, a mouse and a keyboard, no touch screen.
export const DESKTOP = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false };

// The machine's network is closed: Chromium's own background traffic is switched off.
const CHROMIUM_ARGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                       '--no-first-run', '--disable-gpu'];

export function chromiumPath() {
  if (process.env.BLOCKSTRIP_CHROMIUM) return process.env.BLOCKSTRIP_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set BLOCKSTRIP_CHROMIUM)');
}

/// Serves the page and a folder of the test's own files (scripts) on a free port of 127.0.0.1.
export async function startServer() {
  if (!existsSync(path.join(PAGE_DIR, 'blockstrip.wasm'))) throw new Error(`no page built in ${PAGE_DIR} (./play --web builds it)`);
  const files = await fs.mkdtemp(path.join(os.tmpdir(), 'blockstrip-files-'));
  const server = await serve([PAGE_DIR, files], { port: 0 });
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    base,
    files,
    async close() {
      await new Promise((resolve) => server.close(resolve));
      await fs.rm(files, { recursive: true, force: true });
    },
  };
}

/// A browser with a profile folder of its own, which outlives the browser (a reload, or a browser
/// killed and started again, finds the same IndexedDB).
export async function launchPhone(profile, options = {}) {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: CHROMIUM_ARGS,
    // Chromium refuses to start as root with its sandbox: only then is it switched off.
    chromiumSandbox: !root,
    ...PHONE,
    ...options,
  });
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  return { context, page, errors, profile };
}

export async function launchDesktop(profile) {
  return launchPhone(profile, DESKTOP);
}

export async function newProfile() {
  return fs.mkdtemp(path.join(os.tmpdir(), 'blockstrip-profile-'));
}

/// Kills the browser started on `profile` at once (SIGKILL), as a phone's system kills it: found by
/// its own profile folder, so no other browser is touched.
export async function killBrowser(phone) {
  const mine = [];
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    let args;
    try {
      args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
    } catch {
      continue;
    }
    if (args.some((a) => a === `--user-data-dir=${phone.profile}`) && !args.some((a) => a.startsWith('--type='))) mine.push(Number(pid));
  }
  if (mine.length !== 1) throw new Error(`expected one browser on ${phone.profile}, found ${mine.length}`);
  process.kill(mine[0], 'SIGKILL');
  await phone.context.close().catch(() => {});
  // Wait until the profile is free for the next browser.
  for (let i = 0; i < 100 && existsSync(`/proc/${mine[0]}`); ++i) await new Promise((r) => setTimeout(r, 50));
}

/// Opens the page with `query` (program options) and waits for the game's first frame.
export async function openGame(page, base, query = '') {
  await page.goto(base + query);
  await page.waitForFunction(() => window.blockstrip && window.blockstrip.dump() !== null, null, { timeout: 30000 });
}

export async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.blockstrip.dump()));
}

export async function log(page) {
  return page.evaluate(() => window.blockstrip.log());
}

export function named(d, name) {
  return d.objects.filter((o) => o.name === name);
}

export function withComponent(d, component) {
  return d.objects.find((o) => o.components[component]);
}

/// The character the player steers (the controller's `player`).
export function hero(d) {
  const controller = withComponent(d, 'display');
  return d.objects.find((o) => o.id === controller.components.display.player);
}

export function controller(d) {
  return withComponent(d, 'display').components.display;
}

/// The centre of the one shown UI object `name`, in CSS pixels.
export async function centreOf(page, name) {
  const r = await page.evaluate((n) => window.blockstrip.rect(n), name);
  if (!r) throw new Error(`no single shown UI object named ${name}`);
  return { x: r.x + r.w / 2, y: r.y + r.h / 2 };
}

/// Waits until `predicate(dump)` holds (checked every `every` ms), and returns that dump.
export async function waitForDump(page, predicate, { timeout = 15000, every = 200, what = 'the game' } = {}) {
  const until = Date.now() + timeout;
  let last;
  while (Date.now() < until) {
    last = await dump(page);
    if (predicate(last)) return last;
    await page.waitForTimeout(every);
  }
  throw new Error(`${what} did not come within ${timeout} ms (scene ${last && last.scene}, frame ${last && last.frame})`);
}

/// Fingers on the touch screen through Chromium's touch events: several at once, each with its own id.
export class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map(); // id -> {x, y}
  }
  static async on(page) {
    return new Fingers(await page.context().newCDPSession(page));
  }
  points() {
    return [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }));
  }
  async press(id, at) {
    this.down.set(id, at);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(id, at) {
    this.down.set(id, at);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  async lift(id) {
    // A touch end names the fingers that leave the screen; the others stay down.
    const at = this.down.get(id);
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ x: at.x, y: at.y, id }] });
  }
  async tap(id, at, page, holdMs = 80) {
    await this.press(id, at);
    await page.waitForTimeout(holdMs);
    await this.lift(id);
  }
}

/// Hides the page as a phone does when its game goes to the background (another app, the home
/// button, the screen off): the page hears that it is hidden, and then gets no more frames (frozen).
/// Headless Chromium keeps every page visible, so the page is told as the browser would tell it.
export async function hidePage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

/// Freezes a hidden page (no frames, no timers), as a phone's browser does soon after hiding it.
export async function freezePage(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  return cdp;
}

/// Shows the page again (after `freezePage`, `cdp` wakes it first).
export async function showPage(page, cdp) {
  if (cdp) await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  await page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

/// Starts (or starts again) measuring the loudest sample the game sends to the speaker
/// (window.blockstripLoudest), from the sound node that SDL feeds.
export async function listen(page) {
  await page.evaluate(() => {
    const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
    if (!node) throw new Error('the game has no sound node');
    window.blockstripLoudest = 0;
    if (node.blockstripHeard) return;
    const play = node.onaudioprocess;
    node.onaudioprocess = (e) => {
      play(e);
      let loudest = 0;
      for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
        for (const v of e.outputBuffer.getChannelData(c)) loudest = Math.max(loudest, Math.abs(v));
      window.blockstripLoudest = Math.max(window.blockstripLoudest, loudest);
    };
    node.blockstripHeard = true;
  });
}

export async function loudest(page) {
  return page.evaluate(() => window.blockstripLoudest);
}

/// Waits until every commit so far has reached IndexedDB; returns the store's figures.
export async function storeSettled(page, atLeast = 1) {
  await page.waitForFunction((n) => {
    const s = window.blockstrip.store();
    return s.settled && s.persisted >= n;
  }, atLeast, { timeout: 15000 });
  return page.evaluate(() => window.blockstrip.store());
}

/// The block of earth that a bare hand mines (grass, dirt, sand; stone wants a pickaxe and drops nothing
/// to a hand) that the character stands on, or null. Its drop pops up into the character when it is mined.
export function groundUnderFeet(d) {
  const h = hero(d);
  const column = Math.round(h.x / 1.6) * 1.6;
  const under = d.objects
    .filter((o) => o.tag === 'block' && Math.abs(o.x - column) < 0.01 && o.y < h.y)
    .reduce((best, o) => (!best || o.y > best.y ? o : best), null);
  return under && /^(grass|dirt|sand)\(Clone\)$/.test(under.name) && h.y - under.y < 3.6 ? under : null;
}

/// Walks the character to the right, jumping now and then (the world of seed 4 sets it on a tree top),
/// until earth is within its reach, and lets it come to a stand. Returns that dump.
export async function walkToGround(page, fingers) {
  let d = await dump(page);
  if (!groundUnderFeet(d)) {
    const joystick = await centreOf(page, 'joystick');
    const jump = await centreOf(page, 'jumpButton');
    await fingers.press(1, joystick);
    await fingers.move(1, { x: joystick.x + 45, y: joystick.y });
    const until = Date.now() + 20000;
    while (!groundUnderFeet(d) && Date.now() < until) {
      await fingers.tap(2, jump, page);
      await page.waitForTimeout(250);
      d = await dump(page);
    }
    await fingers.lift(1);
  }
  return waitForDump(page, (d) => groundUnderFeet(d) && Math.abs(hero(d).components.RigidBody.velocity[0]) < 0.01 &&
                                  Math.abs(hero(d).components.RigidBody.velocity[1]) < 0.01, { what: 'the character standing by earth' });
}

/// What a saved game brings back: the world's blocks, the carried items, the character's place, the
/// day and its clock.
export function savedState(d) {
  const c = controller(d);
  const h = hero(d);
  const blocks = d.objects
    .filter((o) => o.tag === 'block')
    .map((o) => `${o.name.replace(/\(Clone\)$/, '')}@${o.x.toFixed(2)},${o.y.toFixed(2)}`)
    .sort();
  return { blocks, inventory: h.components.stick.inventory, x: h.x, y: h.y, day: c.dayCount, clock: c.weatherTime, daytime: c.dan };
}

/// Asserts that the game `continued` from a save is the game `saved` as it was saved. The continued
/// game runs a few frames before it is looked at: its clock may be that much further on (the clock
/// moves a quarter of a unit a second) and the character that much further down (it lands).
export function assertContinues(assert, continued, saved) {
  const now = savedState(continued), then = savedState(saved);
  assert.deepEqual(now.blocks, then.blocks, 'the same blocks');
  assert.deepEqual(now.inventory, then.inventory, 'the same items carried');
  assert.equal(now.day, then.day, 'the same day');
  assert.equal(now.daytime, then.daytime, 'the same part of the day');
  assert.ok(now.clock >= then.clock - 1e-4 && now.clock - then.clock < 0.1, `the same clock (${then.clock}, now ${now.clock})`);
  assert.ok(Math.abs(now.x - then.x) < 0.05 && Math.abs(now.y - then.y) < 0.3, `the same place (${then.x}, ${then.y}; now ${now.x}, ${now.y})`);
}
