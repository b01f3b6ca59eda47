// Timed routines: waits in game time, real time and frames; ownership by the object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "tests/support/harness.hpp"

namespace {
struct Host : Component {
  const char* className() const override { return "Host"; }
};

// Counts its steps; its destructor tells whether the frame was destroyed.
struct Tracker {
  std::vector<std::string> steps;
  bool destroyed = false;
};
// Held as a local of the coroutine, so its destructor runs when the body ends or when a suspended
// frame is destroyed. The Tracker has to outlive the routine.
struct DestroyFlag {
  Tracker* t;
  ~DestroyFlag() { t->destroyed = true; }
};

Routine gameTimeSteps(Tracker* t) {
  DestroyFlag flag{t};
  t->steps.push_back("begin");
  co_await wait(1.0f);
  t->steps.push_back("after 1s");
  co_await nextFrame();
  t->steps.push_back("next frame");
}

Routine realTime(Tracker* t) {
  co_await waitRealtime(0.5f);
  t->steps.push_back("real");
}

struct RoutineTest : ::testing::Test {
  Harness h;
  Host* host = nullptr;
  void SetUp() override {
    h.build([](Scene& s) { s.create("host").add<Host>(); });
    host = h.get("host").get<Host>();
  }
};
}  // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesWhenTheGameTimeIsUp) {
  Tracker t;
  host->startRoutine(gameTimeSteps(&t));
  EXPECT_EQ(t.steps, (std::vector<std::string>{"begin"}));
  // 59 frames of 1/60 s make about 0.983 s, just short of the 1 s wait.
  h.frames(59, 1.0f / 60);
  EXPECT_EQ(t.steps.size(), 1u);
  h.frames(2, 1.0f / 60);  // the second lands past 1 s
  // Rounding can put the sum of 60 frames on either side of 1 s. If the wait ended on the first of
  // these two frames, the third step is already there, hence "at least".
  ASSERT_GE(t.steps.size(), 2u);
  EXPECT_EQ(t.steps[1], "after 1s");
  h.frames(1);
  EXPECT_EQ(t.steps.back(), "next frame");
  EXPECT_TRUE(t.destroyed);  // finished routines are freed
  EXPECT_EQ(h.scene().routineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealTimeWaits) {
  Tracker game, real;
  host->startRoutine(gameTimeSteps(&game));
  host->startRoutine(realTime(&real));
  Time::setTimeScale(0);
  // Two seconds of real time pass, well over the 0.5 s real-time wait, while game time stands
  // still.
  h.frames(120, 1.0f / 60);
  EXPECT_EQ(game.steps.size(), 1u);
  EXPECT_EQ(real.steps, (std::vector<std::string>{"real"}));
  Time::setTimeScale(1);
  // 70 frames of 1/60 s are about 1.17 s of game time, enough to finish the held wait.
  h.frames(70, 1.0f / 60);
  EXPECT_GE(game.steps.size(), 2u);
}

TEST_F(RoutineTest, RemovingTheObjectDestroysItsRoutinesUnresumed) {
  Tracker t;
  host->startRoutine(gameTimeSteps(&t));
  // Removal only marks the object; the following frame carries it out and destroys the suspended
  // routine.
  h.scene().remove(host->object());
  h.frames(1);
  EXPECT_TRUE(t.destroyed);
  h.frames(120);
  EXPECT_EQ(t.steps, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, NextFrameWaitsForALaterFrameEvenWhenStartedInsideTheRoutinePass) {
  struct Chain {
    static Routine twoFrames(int* counter) {
      ++*counter;
      co_await nextFrame();
      ++*counter;
      co_await nextFrame();
      ++*counter;
    }
  };
  int counter = 0;
  host->startRoutine(Chain::twoFrames(&counter));
  EXPECT_EQ(counter, 1);
  h.frames(1);
  // The second nextFrame() is awaited while routines are being resumed, and must not be satisfied
  // in that same pass, or the counter would already be 3.
  EXPECT_EQ(counter, 2);
  h.frames(1);
  EXPECT_EQ(counter, 3);
}
