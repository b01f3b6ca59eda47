// A game saved in the browser lasts: a page that goes to the background saves, falls silent and comes
// back paused; a reload continues the same world; so does a browser killed right after a save.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import * as t from './support.mjs';

/// A new game from the menu, one block mined and a few steps walked: a world unlike a new one.
async function playABit(page) {
  const fingers = await t.Fingers.on(page);
  await page.waitForFunction(() => window.blockstrip.rect('play') && !window.blockstrip.rect('loadingText'));
  await fingers.tap(1, await t.centreOf(page, 'play'), page);
  let d = await t.waitForDump(page, (d) => d.scene === 'Staza1' && t.hero(d) &&
                                         Math.abs(t.hero(d).components.RigidBody.velocity[1]) < 0.01, { what: 'a landed character' });
  d = await t.walkToGround(page, fingers);
  const ground = t.groundUnderFeet(d);
  await fingers.tap(1, await page.evaluate(([x, y]) => window.blockstrip.worldPoint(x, y), [ground.x, ground.y]), page);
  await t.waitForDump(page, (d) => t.hero(d).components.stick.inventory.itemValue.some((v) => v > 0), { what: 'a mined block carried' });
  // The character drops into the mined cell: it is saved standing, where a continued game finds it.
  await page.waitForTimeout(700);
  await t.waitForDump(page, (d) => Math.abs(t.hero(d).components.RigidBody.velocity[1]) < 0.01, { what: 'the character landed' });
}

/// Hides the page (its save lasting, its loudest sound while hidden) and shows it again; returns the
/// store's figures, the sound while hidden and the dump of the page shown again.
async function toTheBackgroundAndBack(page) {
  const before = await page.evaluate(() => window.blockstrip.store().persisted);
  await t.hidePage(page);
  // What was already on its way to the speaker plays out (SDL's buffer); then nothing.
  await page.waitForTimeout(300);
  await t.listen(page);
  const store = await t.storeSettled(page, before + 1);
  await page.waitForTimeout(300);
  const hidden = { loudest: await t.loudest(page) };
  const frozen = await t.freezePage(page);
  await page.waitForTimeout(300);
  await t.showPage(page, frozen);
  return { store, hidden, shown: await t.dump(page) };
}

/// The menu's CONTINUE, once the menu has come.
async function continueGame(page) {
  const fingers = await t.Fingers.on(page);
  await page.waitForFunction(() => window.blockstrip.rect('loadGame') && !window.blockstrip.rect('loadingText'), null, { timeout: 30000 });
  const menu = await t.dump(page);
  assert.equal(menu.scene, 'Menu');
  assert.equal(t.named(menu, 'loadGame')[0].components.Button.interactable, true, 'CONTINUE can be pressed');
  await fingers.tap(1, await t.centreOf(page, 'loadGame'), page);
  // A large saved world is built over a few frames behind the loading cover: it is read once whole.
  const whole = (d) => t.named(d, 'loadingCover').every((o) => !o.shown && o.components.WorldLoading.progress === 1);
  return t.waitForDump(page, (d) => d.scene === 'Staza1' && t.hero(d) && whole(d), { what: 'the continued game' });
}

describe('a game saved in the browser', () => {
  let server;
  before(async () => {
    server = await t.startServer();
  });
  after(async () => {
    await server?.close();
  });

  test('a hidden page saves and falls silent, and opens paused; a reload continues the same world', async () => {
    const phone = await t.launchPhone(await t.newProfile());
    const { page } = phone;
    try {
      await t.openGame(page, server.base, '?seed=4');
      await playABit(page);
      const playing = await t.dump(page);
      // The game is heard before it goes: a jump has its sound. The character may still be falling
      // into the mined block's hole, where the jump button does nothing: it stands first.
      await t.waitForDump(page, (d) => Math.abs(t.hero(d).components.RigidBody.velocity[0]) < 0.01 &&
                                       Math.abs(t.hero(d).components.RigidBody.velocity[1]) < 0.01, { what: 'a stand' });
      await t.listen(page);
      // On a busy machine the jump's sound now and then did not come within the wait (not yet understood:
      // a tap between two frames, or the sound node starved): a jump is tapped again, four times at most.
      const fingers = await t.Fingers.on(page);
      for (let tap = 0; tap < 4 && !(await t.loudest(page) > 0); ++tap) {
        await fingers.tap(2, await t.centreOf(page, 'jumpButton'), page);
        await page.waitForFunction(() => window.blockstripLoudest > 0, null, { timeout: 1500 }).catch(() => {});
      }
      assert.ok(await t.loudest(page) > 0, 'the jump is heard');
      await t.waitForDump(page, (d) => Math.abs(t.hero(d).components.RigidBody.velocity[1]) < 0.01, { what: 'the landing' });

      const { store, hidden, shown } = await toTheBackgroundAndBack(page);
      assert.match(await t.log(page), /SAVE: game saved on the way out/);
      assert.ok(store.persisted > 0 && store.failures === 0, 'the save reached IndexedDB');
      assert.equal(hidden.loudest, 0, 'not a sound while hidden');
      assert.ok(t.named(shown, 'pauseUI')[0].shown, 'the pause panel shows');
      assert.deepEqual(t.savedState(shown).blocks, t.savedState(playing).blocks);
      await page.waitForTimeout(500);
      assert.deepEqual(t.savedState(await t.dump(page)), t.savedState(shown), 'the game stands still, paused');

      await page.reload();
      t.assertContinues(assert, await continueGame(page), shown);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.context.close();
    }
  });

  test('a browser killed right after a save continues the saved game when started again', async () => {
    const profile = await t.newProfile();
    let phone = await t.launchPhone(profile);
    let shown;
    try {
      await t.openGame(phone.page, server.base, '?seed=4');
      await playABit(phone.page);
      ({ shown } = await toTheBackgroundAndBack(phone.page));
    } catch (failure) {
      // A browser left open keeps the test run waiting for good.
      await phone.context.close();
      throw failure;
    }
    await t.killBrowser(phone);

    phone = await t.launchPhone(profile);
    try {
      await t.openGame(phone.page, server.base, '?seed=4');
      t.assertContinues(assert, await continueGame(phone.page), shown);

      // A second life of the same kind: saved again, killed again, continued again.
      const again = await toTheBackgroundAndBack(phone.page);
      await t.killBrowser(phone);
      phone = await t.launchPhone(profile);
      await t.openGame(phone.page, server.base, '?seed=4');
      t.assertContinues(assert, await continueGame(phone.page), again.shown);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.context.close();
    }
  });
});
