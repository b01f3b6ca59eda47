// Continuing a saved world larger than one frame's share: it is built over several frames behind the
// loading cover, the game standing still and unsaved meanwhile, and comes back as the same game as
// when it is read in one go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_loop.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "engine/time.hpp"
#include "game/WorldLoading.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "game/item_drops.hpp"
#include "game/saved_game.hpp"
#include "game/saved_game_load.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace {
using namespace saved_game;

/// What a continued game holds, written out to compare.
struct GameState {
  WorldTexts world;
  std::string drops, inventory;
  Vec3 position, camera;
  int dayCount = 0, zombies = 0;
  bool day = false;
  float clock = 0, health = 0;
};

GameState stateOf(display& d) {
  GameState s;
  s.world = encodeWorld(*d.blocksFolder);
  s.drops = encodeDrops(dropsLyingIn(d.object().scene()));
  stick& hero = *d.player->get<stick>();
  s.inventory = encodeSlots(slotsOf(hero.inventory));
  s.position = d.player->position();
  s.camera = d.object().position();
  s.dayCount = d.dayCount;
  s.zombies = d.zombiesCount;
  s.day = d.dan;
  s.clock = d.weatherTime;
  s.health = hero.health;
  return s;
}

void expectSameGame(const GameState& a, const GameState& b) {
  EXPECT_EQ(a.world.world, b.world.world);
  EXPECT_EQ(a.world.chests, b.world.chests);
  EXPECT_EQ(a.drops, b.drops);
  EXPECT_EQ(a.inventory, b.inventory);
  EXPECT_EQ(a.position.x, b.position.x);
  EXPECT_EQ(a.position.y, b.position.y);
  EXPECT_EQ(a.camera.x, b.camera.x);
  EXPECT_EQ(a.camera.y, b.camera.y);
  EXPECT_EQ(a.dayCount, b.dayCount);
  EXPECT_EQ(a.zombies, b.zombies);
  EXPECT_EQ(a.day, b.day);
  EXPECT_EQ(a.clock, b.clock);
  EXPECT_EQ(a.health, b.health);
}

/// A generated world (thousands of records, several frames' shares) played a little and saved with
/// items carried, drops lying about, a chest filled, and the day cycle and health moved on.
struct WorldLoadingTest : ::testing::Test {
  Harness h{4};
  display* d = nullptr;

  void SetUp() override {
    h.store().setInt(kLoadGame, 0);
    h.load("Staza1");
    h.frames(30);
    d = display::main();
    ASSERT_NE(d, nullptr);
    stick& hero = *d->player->get<stick>();
    hero.inputItemInInventory("stone", 6);
    hero.inputItemInInventory("torch", 9);
    hero.health = 71.5f;
    const Vec2 at = d->player->position().xy() + Vec2{4.8f, 0.8f};
    spillStack(*d, catalogue::id::kApple, 5, at);
    h.frames(60);  // the spill shown and come to rest
    d->dayCount = 3;
    d->dan = false;
    d->weatherTime = 12.5f;
    d->zombiesCount = 2;
    d->encodeData();
    savedWorld = h.store().getString(kWorld);
    ASSERT_GT(records(savedWorld), 2 * GameLoad::kRecordsPerFrame) << "a world of several shares";
  }

  static int records(const std::string& text) { return int(std::count(text.begin(), text.end(), '/')) + 1; }

  /// Opens the game scene as the menu's continue button does; one frame runs (the controller's start).
  void openTheSavedGame() {
    h.store().setInt(kLoadGame, 1);
    h.load("Staza1");
    h.frames(1);
    d = display::main();
  }

  std::string savedWorld;
};

TEST_F(WorldLoadingTest, IsBuiltOverSeveralFramesToTheSameGameAsReadInOneGo) {
  // Read in one go, as the saved game always was, over a new game's world.
  h.store().setInt(kLoadGame, 0);
  h.load("Staza1");
  h.frames(1);
  d = display::main();
  d->decodeData();
  const GameState inOneGo = stateOf(*d);
  EXPECT_EQ(inOneGo.world.world, savedWorld) << "written again record for record";

  openTheSavedGame();
  Object& cover = h.get(WorldLoading::kCoverName);
  int frames = 1;
  for (; WorldLoading::busy(h.scene()) && frames < 100; ++frames) {
    EXPECT_TRUE(cover.shown());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the game stands still while its world is built";
    h.frames(1);
  }
  EXPECT_GT(frames, 2);
  EXPECT_FALSE(cover.shown());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  expectSameGame(stateOf(*d), inOneGo);
}

// A check's run steps fixed frame times and reads the scene after a given number of frames: no frame
// there waits on the clock, so the world it continues is whole in the first.
TEST_F(WorldLoadingTest, ARunSteppedAtAFixedFrameTimeHasTheWholeWorldInItsFirstFrame) {
  struct SteppedFrames {
    SteppedFrames() { Time::setFramesOnTheClock(false); }
    ~SteppedFrames() { Time::setFramesOnTheClock(true); }
  } stepped;
  openTheSavedGame();
  EXPECT_FALSE(WorldLoading::busy(h.scene()));
  EXPECT_FALSE(h.get(WorldLoading::kCoverName).shown());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(encodeWorld(*d->blocksFolder).world, savedWorld);
  EXPECT_EQ(d->dayCount, 3);
}

TEST_F(WorldLoadingTest, NothingIsSavedBeforeTheWorldIsWhole) {
  const std::string inventoryBefore = h.store().getString(kInventory);
  openTheSavedGame();
  ASSERT_TRUE(WorldLoading::busy(h.scene()));
  // A save on the way out (the phone sends the game to the background) and one asked for directly.
  GameLoop::get().applicationPause(true);
  GameLoop::get().applicationPause(false);
  d->encodeData();
  EXPECT_EQ(h.store().getString(kWorld), savedWorld) << "the save being loaded stays whole";
  EXPECT_EQ(h.store().getString(kInventory), inventoryBefore);

  ASSERT_TRUE(h.framesWhileLoading());
  d->encodeData();
  EXPECT_EQ(h.store().getString(kWorld), savedWorld) << "once whole, it saves again record for record";
}

TEST_F(WorldLoadingTest, LeavingTheSceneBeforeTheWorldIsWholeKeepsTheSave) {
  openTheSavedGame();
  ASSERT_TRUE(WorldLoading::busy(h.scene()));
  h.load("Menu");
  h.frames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(h.store().getString(kWorld), savedWorld);
  openTheSavedGame();
  ASSERT_TRUE(h.framesWhileLoading());
  EXPECT_EQ(encodeWorld(*d->blocksFolder).world, savedWorld);
}
}  // namespace
