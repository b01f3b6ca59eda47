// Pausing freezes the game behind the pause panel; continuing, going back with the save, the game-over
// button, going to the background and closing the window.
#include <gtest/gtest.h>

#include "engine/game_loop.hpp"
#include "engine/input.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "engine/store.hpp"
#include "game/display.hpp"
#include "game/saved_game.hpp"
#include "living/EndAnimation.hpp"
#include "living/Tnt.hpp"
#include "living/crop.hpp"
#include "menus/menuButtonUI.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace {
// Every test begins in a running game a few frames old with an empty save slot, so a "save1" found
// later was written by the test's own steps.
struct PauseTest : ::testing::Test {
  Harness h{6};
  void SetUp() override {
    h.load("Staza1");
    h.frames(3);
  }
  bool shown(const char* name) { return h.get(name).shown(); }
};
}  // namespace

TEST_F(PauseTest, ThePauseButtonFreezesTheGameAndContinueResumesIt) {
  // The day clock runs on game time, which makes it the measure of whether the world stands still.
  float clock = display::main()->weatherTime;
  h.tap("pauseButton");
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(shown("pauseUI"));
  EXPECT_TRUE(shown("pauseButton2"));
  // The pause button is replaced by its twin while the panel is open and the day text is hidden;
  // continuing has to undo all of it.
  EXPECT_FALSE(shown("dayText"));
  EXPECT_FALSE(shown("pauseButton"));
  h.frames(120);
  EXPECT_FLOAT_EQ(display::main()->weatherTime, clock);

  h.tap("continueButton");
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(shown("pauseUI"));
  EXPECT_FALSE(shown("pauseButton2"));
  EXPECT_TRUE(shown("dayText"));
  EXPECT_TRUE(shown("pauseButton"));
  h.frames(30);
  EXPECT_GT(display::main()->weatherTime, clock);
}

TEST_F(PauseTest, EscapeOpensAndClosesThePausePanel) {
  Input::keyDown(Key::Escape);
  h.frames(1);
  // The key is released for a frame before it goes down again, so that the second keyDown is a new
  // press.
  Input::keyUp(Key::Escape);
  h.frames(1);
  EXPECT_TRUE(shown("pauseUI"));
  Input::keyDown(Key::Escape);
  h.frames(1);
  Input::keyUp(Key::Escape);
  h.frames(1);
  EXPECT_FALSE(shown("pauseUI"));
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseTest, WhilePausedEveryGameTimeWaitStandsStill) {
  display& d = *display::main();
  // Copies a block template into the world's container and shows it. The index picks the entry in
  // the display's block list.
  auto place = [&](int index, Vec2 at) -> Object& {
    Object& o = h.scene().instantiate(*d.blocks[size_t(index)], at);
    o.setParent(d.blocksFolder.get(), true);
    o.show();
    return o;
  };
  // High in the sky, where nothing stands in their way.
  Object& crop = place(18, {0, 40});
  // The sapling and the TNT are expected to disappear, so they are held by ObjectRef, which turns
  // false once its object is gone. The crop stays and only changes its flag, so a plain reference
  // will do.
  ObjectRef sapling = &place(13, {16, 40});
  ObjectRef tnt = &place(30, {-16, 40});
  // The fuse is lit before pausing and the two frames let the waits begin; the pause then has to
  // stop waits that are already running.
  tnt->get<Tnt>()->Explode();
  h.frames(2);

  h.tap("pauseButton");
  h.seconds(400, 0.25f);  // longer than any growth wait and the fuse
  EXPECT_FALSE(crop.get<Crop>()->grow);
  EXPECT_TRUE(sapling) << "the sapling grew while paused";
  EXPECT_TRUE(tnt) << "the fuse burnt down while paused";

  h.tap("continueButton");
  // All three waits finish within these 160 s of running time, which shows that the 400 s spent
  // paused would have been ample had time not stood still.
  h.seconds(160, 0.1f);
  EXPECT_TRUE(crop.get<Crop>()->grow);
  EXPECT_FALSE(sapling);
  EXPECT_FALSE(tnt);
}

TEST_F(PauseTest, BackSavesWhileTimeIsFrozenThenOpensTheMenuWhichOffersToContinue) {
  KeyValueStore& kv = h.store();
  // A day number set by hand, so that finding 5 in the store means this game was saved.
  display::main()->dayCount = 5;
  h.tap("pauseButton");
  h.tap("backButton");
  EXPECT_TRUE(shown("savingBlock"));
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(kv.hasKey("save1")) << "saved before the notice had a moment to show";
  h.frames(10);  // 0.17 s of real time, none of game time
  EXPECT_EQ(kv.getInt("dayCount1", 0), 5);
  // The size tells a whole world from a token entry.
  EXPECT_GT(kv.getString("save1").size(), 10000u);
  EXPECT_EQ(SceneManager::activeName(), "Menu");
  // The time scale is shared by all scenes, so leaving a paused game has to set it back to 1 for
  // the menu.
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(h.get("loadGame").get<menuButtonUI>()->haveLoadGame);
}

TEST_F(PauseTest, TheGameEndButtonLeavesForTheMenuWithoutSaving) {
  h.store().setInt("globalCoins", 30);
  // The panel is shown by hand with the character still alive, so the button alone is tested and
  // the absence of a save is not owed to a death.
  h.get("gameEndUI").show();
  h.tap("gameEndButton");
  h.frames(1);
  EXPECT_EQ(SceneManager::activeName(), "Menu");
  EXPECT_FALSE(h.store().hasKey("save1"));
  EXPECT_EQ(h.store().getInt("globalCoins", 0), 30);
}

TEST_F(PauseTest, GoingToTheBackgroundSavesAndComesBackPaused) {
  GameLoop::get().applicationPause(true);
  // No frame has run since the call, so the save must be complete before applicationPause returns;
  // the system may stop the program right after it.
  EXPECT_TRUE(h.store().hasKey("save1"));
  EXPECT_EQ(Time::timeScale(), 0);
  GameLoop::get().applicationPause(false);
  h.frames(5);
  EXPECT_TRUE(shown("pauseUI"));
  EXPECT_EQ(Time::timeScale(), 0);

  // Paused already: going away again saves again and changes nothing else.
  h.store().deleteKey("save1");
  GameLoop::get().applicationPause(true);
  EXPECT_TRUE(h.store().hasKey("save1"));
  GameLoop::get().applicationPause(false);
  h.tap("continueButton");
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseTest, ADeadGameIsNeitherSavedNorPausedOnTheWayOut) {
  display::main()->player->get<stick>()->playerDied();
  h.frames(2);
  // Checked beforehand, so that finding no save at the end can be put down to the two calls that
  // follow.
  ASSERT_FALSE(h.store().hasKey("save1"));
  GameLoop::get().applicationPause(true);
  GameLoop::get().applicationQuit();
  EXPECT_FALSE(h.store().hasKey("save1"));
  EXPECT_EQ(Time::timeScale(), 1);
}

namespace {
// Down and up each get their own frame, so the game sees one full press and the next call counts
// as a new one.
void pressKey(Harness& h, Key k) {
  Input::keyDown(k);
  h.frames(1);
  Input::keyUp(k);
  h.frames(1);
}
}  // namespace

TEST_F(PauseTest, AfterDeathThePauseAndInventoryKeysLeaveTheGameOverScreenAlone) {
  display::main()->player->get<stick>()->playerDied();
  h.frames(2);
  ASSERT_TRUE(shown("gameEndUI"));
  for (Key k : {Key::Escape, Key::PadStart, Key::I}) {
    pressKey(h, k);
    EXPECT_FALSE(shown("pauseUI")) << "the pause panel opened under the game-over screen";
    EXPECT_FALSE(shown("longInventory")) << "the inventory opened under the game-over screen";
    EXPECT_EQ(Time::timeScale(), 1);
  }
}

TEST_F(PauseTest, TheInventoryKeyReachesNothingUnderThePausePanel) {
  h.tap("pauseButton");
  pressKey(h, Key::I);
  EXPECT_FALSE(shown("longInventory"));

  // Back in play the key does open the inventory, so its silence under the panel came from the
  // pause and not from the key.
  h.tap("continueButton");
  pressKey(h, Key::I);
  ASSERT_TRUE(shown("longInventory"));
  h.tap("pauseButton");
  pressKey(h, Key::I);  // the toggle lies under the panel, as out of a finger's reach as of the key's
  EXPECT_TRUE(shown("longInventory"));
  EXPECT_TRUE(shown("pauseUI"));
  h.tap("continueButton");
  // One press closes the inventory. Had the press under the panel been kept for later, it would
  // have closed it on continuing and this one would open it again.
  pressKey(h, Key::I);
  EXPECT_FALSE(shown("longInventory"));
}

TEST_F(PauseTest, TheBackKeyClosesTheOpenInventoryBeforeItPauses) {
  // Each round leaves everything closed, so the second back key starts from the same state as the
  // first.
  for (Key back : {Key::Escape, Key::PadB}) {
    pressKey(h, Key::I);
    ASSERT_TRUE(shown("longInventory"));
    pressKey(h, back);
    EXPECT_FALSE(shown("longInventory"));
    EXPECT_FALSE(shown("craftingInventorySelf")) << "the side panel stayed open";
    EXPECT_FALSE(shown("pauseUI")) << "the back key paused over the open inventory";
    EXPECT_EQ(Time::timeScale(), 1);
  }
  pressKey(h, Key::Escape);  // with nothing open it pauses
  EXPECT_TRUE(shown("pauseUI"));
}

TEST_F(PauseTest, SlotKeysSelectNothingUnderThePausePanel) {
  display& d = *display::main();
  ASSERT_EQ(d.globalItemSelected, 0);
  h.tap("pauseButton");
  pressKey(h, Key::Num4);
  EXPECT_EQ(d.globalItemSelected, 0) << "a slot was selected under the pause panel";
  h.tap("continueButton");
  pressKey(h, Key::Num4);
  // Slots count from 0, so the key for 4 selects slot 3; the press in play shows that the key
  // itself works.
  EXPECT_EQ(d.globalItemSelected, 3);
}

TEST_F(PauseTest, TheJumpKeyUnderThePausePanelDoesNotJumpOnContinuing) {
  h.frames(60);  // settled on the ground
  Object& hero = *display::main()->player;
  float groundY = hero.position().y;
  h.tap("pauseButton");
  // The buttons are switched off while the panel is open, and with them the keys that press them.
  for (const char* name : {"jumpButton", "eatButton", "throwButton", "sleepButton", "lighterButton", "attackButton"})
    EXPECT_FALSE(h.get(name).get<Button>()->interactable) << name << " takes its key under the pause panel";
  pressKey(h, Key::Space);
  h.tap("continueButton");
  // Ten frames are enough for a leftover jump to show: a real one further down rises more than
  // half a unit in eight.
  h.frames(10);
  EXPECT_NEAR(hero.position().y, groundY, 0.05f) << "the jump pressed while paused sprang out";
  for (const char* name : {"jumpButton", "throwButton"}) EXPECT_TRUE(h.get(name).get<Button>()->interactable) << name;

  pressKey(h, Key::Space);
  h.frames(8);
  EXPECT_GT(hero.position().y, groundY + 0.5f) << "the jump key no longer jumps in play";
}

TEST_F(PauseTest, ClosingTheWindowSaves) {
  // Saves with neither a pause nor a frame in between, since no further frame can be counted on
  // once the window closes.
  GameLoop::get().applicationQuit();
  EXPECT_TRUE(saved_game::exists(h.store()));
}

TEST(EndAnimationTest, HidesItsObjectOnDisableOnly) {
  Harness h;
  h.build([](Scene& s) { s.create("popup").add<EndAnimation>(); });
  Object& popup = h.get("popup");
  // The comparison covers the whole word and its case: "Disable" and "disabled" are both ignored,
  // as is an empty event name.
  for (const char* other : {"attackEnd", "", "Disable", "disabled"}) {
    popup.get<EndAnimation>()->endAnimation(other);
    EXPECT_TRUE(popup.shownSelf()) << other;
  }
  popup.get<EndAnimation>()->endAnimation("disable");
  EXPECT_FALSE(popup.shownSelf());
}
