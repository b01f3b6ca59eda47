// A sign written on a phone: the game's text keyboard opens the phone's own keyboard through a hidden
// text field of the page, and what is typed there, composed words and deletions too, becomes the
// sign's text. The checks read the scene dump through the page's hook.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { promises as fs } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as t from './support.mjs';

const CELL = 1.6;

/// A saved game to continue, written with SQLite itself as the game writes its store: a flat strip of
/// dirt, the character standing on it and a sign in its first slot.
async function storeWithASign() {
  const world = [];
  for (let column = -10; column <= 10; ++column) world.push(`0|${(column * CELL).toFixed(1)}|-1.6`);
  const slots = ['sign|5|24'];
  while (slots.length < 21) slots.push('null|0|-1');
  const keys = {
    loadGame: 1, save1: world.join('/'), saveInventory1: slots.join('/'), savePlayer1: '0|0.5',
    dayCount1: 1, dayOn1: 1, dayClock1: 1.5, playerHealth1: 100, zombiesCount: 0,
  };
  const dir = await fs.mkdtemp(path.join(os.tmpdir(), 'blockstrip-store-'));
  try {
    const file = path.join(dir, 'store.sqlite3');
    // Python's sqlite3 is there wherever Debian's Emscripten is (its tools are Python).
    execFileSync('python3', ['-c', [
      'import json, sqlite3, sys',
      'db = sqlite3.connect(sys.argv[1])',
      'db.execute("CREATE TABLE kv(key TEXT PRIMARY KEY, value)")',
      'db.executemany("INSERT INTO kv VALUES (?, ?)", json.load(sys.stdin).items())',
      'db.commit()',
    ].join('\n'), file], { input: JSON.stringify(keys) });
    return [...(await fs.readFile(file))];
  } finally {
    await fs.rm(dir, { recursive: true, force: true });
  }
}

/// Leaves `bytes` as the store's file in the page's IndexedDB, where the page finds its folder when
/// it opens (web/runtime.js), before the game's page has ever opened on this profile.
async function leaveStore(page, base, bytes) {
  await page.goto(base + 'manifest.webmanifest');
  await page.evaluate((data) => new Promise((resolve, reject) => {
    const request = indexedDB.open('blockstrip', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('files');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const tx = request.result.transaction('files', 'readwrite');
      tx.objectStore('files').put(new Uint8Array(data), 'store.sqlite3');
      tx.oncomplete = () => {
        request.result.close();
        resolve();
      };
      tx.onerror = () => reject(tx.error);
    };
  }), bytes);
}

function signs(d) {
  return d.objects.filter((o) => o.name === 'sign(Clone)');
}

/// The page's text field as the phone sees it: whether it has the focus, what it holds, how it shows.
async function textField(page) {
  return page.evaluate(() => {
    const el = document.getElementById('textField');
    if (!el) return null;
    const style = getComputedStyle(el);
    return {
      focused: document.activeElement === el, value: el.value, fontPx: parseFloat(style.fontSize),
      opacity: Number(style.opacity), position: style.position,
      zoom: window.visualViewport.scale, scrolled: [window.scrollX, window.scrollY, document.body.scrollTop],
    };
  });
}

/// Continues the saved game from the menu and waits for the character to stand on the dirt.
async function continueOnTheStrip(page, fingers) {
  await page.waitForFunction(() => window.blockstrip.rect('loadGame') && !window.blockstrip.rect('loadingText'), null, { timeout: 30000 });
  await fingers.tap(1, await t.centreOf(page, 'loadGame'), page);
  return t.waitForDump(page, (d) => d.scene === 'Staza1' && t.hero(d) &&
                                    Math.abs(t.hero(d).components.RigidBody.velocity[1]) < 0.01, { what: 'the continued game' });
}

/// Places a sign with a tap in the empty cell at world x, just above the dirt; returns that sign.
async function placeSign(page, tap, x) {
  const before = new Set(signs(await t.dump(page)).map((o) => o.id));
  await tap(await page.evaluate(([x, y]) => window.blockstrip.worldPoint(x, y), [x, 0]));
  const d = await t.waitForDump(page, (d) => signs(d).some((o) => !before.has(o.id) && o.components.sign.key > 0),
                                { what: `a sign at ${x} with its keyboard open` });
  return signs(d).find((o) => !before.has(o.id));
}

async function signText(page, id, text) {
  const d = await t.waitForDump(page, (d) => signs(d).some((o) => o.id === id && o.components.sign.key === 0),
                                { what: 'the sign\'s keyboard closed' });
  return signs(d).find((o) => o.id === id).components.sign.text;
}

describe('a sign written on a phone', () => {
  let server, phone, page, fingers, tap;

  before(async () => {
    server = await t.startServer();
    phone = await t.launchPhone(await t.newProfile());
    page = phone.page;
    fingers = await t.Fingers.on(page);
    // Held a moment, as a finger rests on the screen: the game opens its keyboard before it lifts.
    tap = (at) => fingers.tap(1, at, page, 300);
    await leaveStore(page, server.base, await storeWithASign());
    await t.openGame(page, server.base, '?seed=4');
    await continueOnTheStrip(page, fingers);
  });
  after(async () => {
    await phone?.context.close();
    await server?.close();
  });

  test('a sign placed by a finger opens the phone\'s keyboard, and what is typed there is the sign\'s text', async () => {
    const canvas = await page.evaluate(() => JSON.stringify(document.getElementById('canvas').getBoundingClientRect()));
    await page.evaluate(() => {
      // Which events the field takes the focus in, and whether the page could show a keyboard then.
      window.fieldFocused = [];
      const focus = HTMLElement.prototype.focus;
      HTMLElement.prototype.focus = function (...how) {
        if (this.id === 'textField') window.fieldFocused.push({ in: window.event ? window.event.type : null, activation: navigator.userActivation.isActive });
        return focus.apply(this, how);
      };
    });
    const placed = await placeSign(page, tap, 2 * CELL);
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'textField');
    let field = await textField(page);
    // Inside the lifting finger's touch, as iOS needs, and so within its activation, as Chrome needs.
    assert.ok((await page.evaluate(() => window.fieldFocused)).some((f) => f.in === 'touchend' && f.activation),
              `focused as the finger lifted: ${JSON.stringify(await page.evaluate(() => window.fieldFocused))}`);
    assert.equal(field.value, '');
    assert.ok(field.fontPx >= 16, `no zoom to a small field (${field.fontPx} px)`);
    assert.equal(field.opacity, 0);
    assert.equal(field.position, 'fixed');
    assert.equal(field.zoom, 1);
    assert.deepEqual(field.scrolled, [0, 0, 0]);
    assert.equal(await page.evaluate(() => JSON.stringify(document.getElementById('canvas').getBoundingClientRect())), canvas,
                 'the canvas stays where it was');

    // Keys, a mistake taken back, and words the phone's keyboard composes (inserted whole).
    await page.keyboard.type('My hoem');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('me');
    await page.keyboard.insertText(' süß');
    field = await textField(page);
    assert.equal(field.value, 'My home süß');
    assert.equal((await t.dump(page)).objects.find((o) => o.id === placed.id).components.sign.text, '', 'nothing is on the sign before done');

    await page.keyboard.press('Enter');
    assert.equal(await signText(page, placed.id), 'My home süß');
    field = await textField(page);
    assert.equal(field.focused, false, 'the game\'s keyboard closed, and so did the phone\'s');
    assert.equal(field.value, '');
    assert.match(await t.log(page), /KEYBOARD: the page's text field/);
    assert.deepEqual(phone.errors, []);
  });

  test('the field keeps to the sign\'s one line of 20 characters', async () => {
    const placed = await placeSign(page, tap, -2 * CELL);
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'textField');
    await page.keyboard.insertText('a line of far more than twenty characters');
    assert.equal((await textField(page)).value, 'a line of far more t');
    await page.keyboard.press('Enter');
    assert.equal(await signText(page, placed.id), 'a line of far more t');
  });

  test('the phone\'s keyboard put away ends the edit, and the sign keeps what was typed', async () => {
    const placed = await placeSign(page, tap, CELL);
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'textField');
    await page.keyboard.type('Mine');
    await page.evaluate(() => document.activeElement.blur());
    assert.equal(await signText(page, placed.id), 'Mine');
    // The next sign opens the phone's keyboard again.
    const next = await placeSign(page, tap, -CELL);
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'textField');
    await page.keyboard.type('Yours');
    await page.keyboard.press('Escape');
    assert.equal(await signText(page, next.id), 'Yours');
    assert.deepEqual(phone.errors, []);
  });
});

describe('a sign written on a desktop browser', () => {
  test('the physical keyboard types through the game as before, with no text field in the way', async () => {
    const server = await t.startServer();
    const phone = await t.launchDesktop(await t.newProfile());
    const { page } = phone;
    try {
      await leaveStore(page, server.base, await storeWithASign());
      await t.openGame(page, server.base, '?seed=4');
      const click = (at) => page.mouse.click(at.x, at.y);
      await page.waitForFunction(() => window.blockstrip.rect('loadGame') && !window.blockstrip.rect('loadingText'), null, { timeout: 30000 });
      await click(await t.centreOf(page, 'loadGame'));
      await t.waitForDump(page, (d) => d.scene === 'Staza1' && t.hero(d) &&
                                       Math.abs(t.hero(d).components.RigidBody.velocity[1]) < 0.01, { what: 'the continued game' });
      const placed = await placeSign(page, click, 2 * CELL);
      await page.keyboard.type('Desk');
      await page.keyboard.press('Backspace');
      await page.keyboard.type('k top');
      await page.keyboard.press('Enter');
      assert.equal(await signText(page, placed.id), 'Desk top');
      assert.equal(await textField(page), null, 'no text field on a page without touch');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.context.close();
      await server.close();
    }
  });
});
