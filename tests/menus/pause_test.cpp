// Pausing freezes the game behind the pause panel; continuing and the game-over button.
#include <gtest/gtest.h>

#include "engine/game_loop.hpp"
#include "engine/input.hpp"
#include "engine/time.hpp"
#include "game/display.hpp"
#include "tests/support/harness.hpp"

namespace {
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
  float clock = display::main()->weatherTime;
  h.tap("pauseButton");
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(shown("pauseUI"));
  EXPECT_TRUE(shown("pauseButton2"));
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

TEST_F(PauseTest, BackLeavesForTheMenuAfterARealTimeDelayAndTheGameOverButtonToo) {
  h.tap("pauseButton");
  h.tap("backButton");
  EXPECT_TRUE(shown("savingBlock"));
  h.frames(10);
  EXPECT_EQ(SceneManager::activeName(), "Menu");
  EXPECT_EQ(Time::timeScale(), 1);

  h.load("Staza1");
  h.frames(2);
  h.get("gameEndUI").show();
  h.tap("gameEndButton");
  h.frames(1);
  EXPECT_EQ(SceneManager::activeName(), "Menu");
}
