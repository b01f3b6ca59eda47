// A writer process is killed at random moments; the file it leaves must hold whole transactions only.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/store.hpp"
#include "tests/engine/store_test_support.hpp"

namespace {

constexpr int kKeysPerRound = 50;
constexpr int kKills = 300;
constexpr int kMaxDelayUs = 20000;

std::string roundKey(int i) { return "k" + std::to_string(i); }

/// The child's whole life: commit rounds until killed. Never returns into the test framework.
[[noreturn]] void writeRoundsForever(const std::string& path) {
  auto store = KeyValueStore::openFile(path);
  for (;;) {
    const int round = store->getInt("round", 0) + 1;
    const bool committed = store->transaction([&] {
      for (int i = 0; i < kKeysPerRound; ++i) store->setInt(roundKey(i), round);
      store->setInt("round", round);
    });
    if (!committed) _exit(2);
  }
}

TEST(StoreKillTest, KilledWriterLeavesOnlyWholeTransactions) {
  StoreTestDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.file("store.sqlite3");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, kMaxDelayUs);

  int lastRound = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    // No connection is open across fork: the child opens its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeRoundsForever(path);

    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;

    auto store = KeyValueStore::openFile(path);
    const int round = store->getInt("round", 0);
    ASSERT_GE(round, lastRound) << "a committed round was lost";
    for (int i = 0; i < kKeysPerRound; ++i) {
      if (round == 0) {
        ASSERT_FALSE(store->hasKey(roundKey(i))) << "key " << i << " without a round";
      } else {
        ASSERT_EQ(store->getInt(roundKey(i), -1), round) << "key " << i << " holds another round";
      }
    }
    lastRound = round;
  }

  // A writer that never committed, or a file found damaged and replaced, would pass the loop above.
  EXPECT_GT(lastRound, kKills / 10);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
  }
  RecordProperty("rounds_committed", lastRound);
}

}  // namespace
