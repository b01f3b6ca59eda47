// The game in a phone's browser, played by touch: the menu, a new game, two fingers at once, mining.
// Every check reads the scene dump through the page's hook, as the desktop's checks read --dump-scene.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import * as t from './support.mjs';

describe('the game on a phone, by touch', () => {
  let server, phone, page, fingers;

  before(async () => {
    server = await t.startServer();
    phone = await t.launchPhone(await t.newProfile());
    page = phone.page;
    fingers = await t.Fingers.on(page);
  });
  after(async () => {
    await phone?.context.close();
    await server?.close();
  });

  test('the menu opens full screen at the phone\'s pixel ratio, without the page\'s loading screen', async () => {
    await t.openGame(page, server.base, '?seed=4');
    const d = await t.dump(page);
    assert.equal(d.scene, 'Menu');
    assert.ok(t.named(d, 'play').some((o) => o.shown), 'the PLAY button is shown');
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, loading: getComputedStyle(document.getElementById('loading')).display };
    });
    assert.deepEqual({ w: canvas.w, h: canvas.h }, { w: Math.round(915 * 2.625), h: Math.round(412 * 2.625) });
    assert.equal(canvas.loading, 'none');
    assert.deepEqual(phone.errors, []);
  });

  test('a tap on PLAY starts a new game', async () => {
    // The menu's own loading overlay goes after 1.5 s; the button answers from then on.
    await page.waitForFunction(() => window.blockstrip.rect('play') && !window.blockstrip.rect('loadingText'));
    await fingers.tap(1, await t.centreOf(page, 'play'), page);
    const d = await t.waitForDump(page, (d) => d.scene === 'Staza1' && t.hero(d), { what: 'the game scene' });
    assert.equal(t.hero(d).components.stick.health, 100);
    // A touch screen has no keys to show on the buttons.
    assert.deepEqual(t.named(d, 'keyCap'), [], 'no key shown on a button');
    assert.match(await t.log(page), /plays by touch, as on a phone/);
  });

  test('a finger walks with the joystick while a second finger taps the jump button', async () => {
    // The character has landed: standing still on the ground.
    let d = await t.waitForDump(page, (d) => Math.abs(t.hero(d).components.RigidBody.velocity[1]) < 0.01, { what: 'the landing' });
    const start = { x: t.hero(d).x, y: t.hero(d).y };
    const joystick = await t.centreOf(page, 'joystick');
    const jump = await t.centreOf(page, 'jumpButton');

    await fingers.press(1, joystick);
    await fingers.move(1, { x: joystick.x + 20, y: joystick.y });
    await fingers.move(1, { x: joystick.x + 45, y: joystick.y });
    d = await t.waitForDump(page, (d) => t.hero(d).x > start.x + 0.5, { what: 'a walk to the right' });
    assert.ok(t.named(d, 'joystick')[0].components.Joystick.horizontal > 0.5, 'the stick is held to the right');

    // The first finger stays down while the second taps: the character jumps and walks on.
    await fingers.tap(2, jump, page);
    d = await t.waitForDump(page, (d) => t.hero(d).components.RigidBody.velocity[1] > 1, { what: 'a jump', every: 30 });
    const inTheAir = t.hero(d);
    assert.ok(t.named(d, 'joystick')[0].components.Joystick.horizontal > 0.5, 'the walking finger still holds the stick');
    d = await t.waitForDump(page, (d) => t.hero(d).x > inTheAir.x + 0.3, { what: 'walking on' });

    await fingers.lift(1);
    d = await t.waitForDump(page, (d) => t.named(d, 'joystick')[0].components.Joystick.horizontal === 0, { what: 'the stick let go' });
  });

  test('a tap on the block under the character mines it and the character picks the drop up', async () => {
    let d = await t.walkToGround(page, fingers);
    const h = t.hero(d);
    const ground = t.groundUnderFeet(d);
    const carried = h.components.stick.inventory.itemValue.reduce((a, b) => a + b, 0);

    const at = await page.evaluate(([x, y]) => window.blockstrip.worldPoint(x, y), [ground.x, ground.y]);
    await fingers.tap(1, at, page);
    d = await t.waitForDump(page, (d) => !d.objects.some((o) => o.id === ground.id && o.name === ground.name),
                            { what: `${ground.name} mined` });
    d = await t.waitForDump(page, (d) => t.hero(d).components.stick.inventory.itemValue.reduce((a, b) => a + b, 0) > carried,
                            { what: 'the drop picked up' });
    const inventory = t.hero(d).components.stick.inventory;
    assert.ok(inventory.itemName.some((n) => n !== ''), 'an item is carried');
    assert.deepEqual(phone.errors, []);
  });
});

describe('the game in a desktop browser, by mouse and keys', () => {
  test('the buttons show their keys, a click starts a game and a held key walks', async () => {
    const server = await t.startServer();
    const desktop = await t.launchDesktop(await t.newProfile());
    const { page } = desktop;
    try {
      await t.openGame(page, server.base, '?seed=4');
      await page.waitForFunction(() => window.blockstrip.rect('play') && !window.blockstrip.rect('loadingText'));
      const play = await t.centreOf(page, 'play');
      await page.mouse.click(play.x, play.y);
      let d = await t.waitForDump(page, (d) => d.scene === 'Staza1' && t.hero(d) &&
                                  Math.abs(t.hero(d).components.RigidBody.velocity[1]) < 0.01, { what: 'the landed game' });
      const jump = t.named(d, 'jumpButton')[0];
      const caps = t.named(d, 'keyCap').filter((o) => o.parent === jump.id);
      assert.equal(caps.length, 1, 'the jump button shows its key');
      const start = t.hero(d).x;
      await page.keyboard.down('d');
      d = await t.waitForDump(page, (d) => t.hero(d).x > start + 0.5, { what: 'a walk to the right' });
      await page.keyboard.up('d');
      assert.deepEqual(desktop.errors, []);
    } finally {
      await desktop.context.close();
      await server.close();
    }
  });
});

describe('the page as an app', () => {
  test('it names its icons in a manifest, and after a first visit it opens without a network', async () => {
    const server = await t.startServer();
    const phone = await t.launchPhone(await t.newProfile());
    const { page, context } = phone;
    try {
      await t.openGame(page, server.base);
      const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
      assert.equal(manifest.orientation, 'landscape');
      for (const icon of manifest.icons) {
        const type = await page.evaluate(async (src) => (await fetch(src)).headers.get('content-type'), icon.src);
        assert.equal(type, 'image/png', icon.src);
      }
      // The service worker has kept this build's files.
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(async () => {
        for (const name of await caches.keys())
          if (name.startsWith('blockstrip-') && (await (await caches.open(name)).keys()).length >= 9) return true;
        return false;
      });
      await context.setOffline(true);
      await page.reload();
      await page.waitForFunction(() => window.blockstrip && window.blockstrip.dump() !== null, null, { timeout: 30000 });
      assert.equal((await t.dump(page)).scene, 'Menu');
    } finally {
      await phone.context.close();
      await server.close();
    }
  });
});
