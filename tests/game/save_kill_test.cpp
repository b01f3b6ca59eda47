// A child process saves a full generated world over and over and is killed at random moments: every
// store it leaves holds either no saved game or a whole one, which loads into a complete world.
// BLOCKSTRIP_SAVE_KILLS sets the number of kills (default 200).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/store.hpp"
#include "game/display.hpp"
#include "game/saved_game.hpp"
#include "game/saved_text.hpp"
#include "tests/engine/store_test_support.hpp"
#include "tests/support/harness.hpp"

namespace {
using namespace saved_game;

constexpr int kDefaultKills = 200;
constexpr int kMaxDelayUs = 60000;
constexpr int kLoadEvery = 25;  // every so many kills the store is also loaded into a game scene

int kills() {
  const char* given = std::getenv("BLOCKSTRIP_SAVE_KILLS");
  int n = given ? std::atoi(given) : 0;
  return n > 0 ? n : kDefaultKills;
}

size_t recordCount(const std::string& text) {
  return saved_text::split(text, saved_text::kRecordSeparator).size();
}

/// The child's whole life: save the world with a new day count each round until killed.
[[noreturn]] void saveForever(const std::string& path) {
  setStore(KeyValueStore::openFile(path));
  display* d = display::main();
  for (int round = store().getInt(kDayCount, 0) + 1;; ++round) {
    d->dayCount = round;
    d->weatherTime = float(round % 30);
    d->encodeData();
  }
}

TEST(SaveKillTest, AKilledSaveLeavesTheOldSaveOrTheNewOneWhole) {
  StoreTestDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.file("store.sqlite3");
  Harness h(5);
  h.load("Staza1");
  h.frames(2);
  display* d = display::main();
  const size_t worldRecords = recordCount(saved_game::encodeWorld(*d->blocksFolder).world);
  ASSERT_GT(worldRecords, 3000u);
  display::globalCoins = 77;

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, kMaxDelayUs);
  Log::setQuiet(true);

  const int total = kills();
  int lastRound = 0, loaded = 0;
  for (int kill = 0; kill < total; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(path);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << status;

    auto kv = KeyValueStore::openFile(path);
    const int round = kv->getInt(kDayCount, 0);
    ASSERT_GE(round, lastRound) << "a committed save was lost";
    if (round == 0) {
      ASSERT_FALSE(exists(*kv)) << "a world without its day count";
      continue;
    }
    ASSERT_EQ(recordCount(kv->getString(kWorld)), worldRecords);
    ASSERT_EQ(recordCount(kv->getString(kInventory)), size_t(kInventorySlots));
    ASSERT_FLOAT_EQ(kv->getFloat(kDayClock, -1), float(round % 30));
    ASSERT_EQ(kv->getInt(kCoins, -1), 77);
    ASSERT_EQ(recordCount(kv->getString(kPlayer, "")), 1u);
    lastRound = round;

    if (kill % kLoadEvery == 0) {
      // Loads as the continue button would (behind the loading cover): a complete world, the
      // character where it was saved.
      setStore(std::move(kv));
      store().setInt(kLoadGame, 1);
      h.load("Staza1");
      h.frames(1);
      ASSERT_TRUE(h.framesWhileLoading());
      EXPECT_EQ(recordCount(saved_game::encodeWorld(*display::main()->blocksFolder).world), worldRecords);
      EXPECT_EQ(display::main()->dayCount, round);
      ++loaded;
      // The world the next child saves: generated anew from the same seed, so the same world.
      setStore(KeyValueStore::openMemory());
      Random::seed(5);
      h.load("Staza1");
      h.frames(2);
      display::globalCoins = 77;
    }
  }
  Log::setQuiet(false);
  EXPECT_GT(lastRound, total / 10) << "the child hardly ever finished a save";
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
  RecordProperty("saves_committed", lastRound);
  RecordProperty("loads_checked", loaded);
}
}  // namespace
