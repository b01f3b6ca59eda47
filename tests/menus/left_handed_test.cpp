// The left-handed layout: every control on screen and clear of the others in both layouts and at the
// screen shapes that matter, the pause panel's switch mirroring the thumb controls at once, and the
// setting chosen in the menu lasting through a save, a new game and a death.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/game_loop.hpp"
#include "engine/object.hpp"
#include "engine/store.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "menus/handedLayout.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace {

struct Screen {
  const char* name;
  int w, h;
};
// The shapes are 16:9, 4:3 and 20:9, so the layout is tried narrower and wider than the 1280 by
// 720 reference.
const Screen kScreens[] = {{"reference", 1280, 720}, {"fourByThree", 1024, 768}, {"widePhone", 2400, 1080}};

/// The controls always on the game screen; the thumb controls change sides for a left hand.
struct Control {
  const char* name;
  bool thumb;
};
// The tests below fill `bounds` and `built` in this order and index both arrays with the same i,
// so a rectangle and the control it belongs to stay paired.
const Control kControls[] = {{"joystick", true},       {"jumpButton", true},      {"eatButton", true},
                             {"throwButton", true},    {"sleepButton", true},     {"lighterButton", true},
                             {"attackButton", true},   {"shortBar", false},       {"inventoryButton", false},
                             {"healthGroup", false},   {"clockGroup", false},     {"pauseGroup", false}};

ScreenRect rectOf(Object& o) { return o.get<UiRect>()->screenRect(); }

/// The object's rectangle grown over its children's (a key cap sticks out of its button's corner).
ScreenRect boundsOf(Object& o) {
  // Starts from the object's own rectangle and works depth first, so a grandchild counts through
  // its parent. A child without a UiRect is skipped together with everything below it.
  ScreenRect r = rectOf(o);
  for (int i = 0; i < o.childCount(); ++i) {
    Object* c = o.child(i);
    if (!c || !c->get<UiRect>()) continue;
    ScreenRect k = boundsOf(*c);
    // The far edges must be worked out before x and y move. With r from 100 to 150 and a child
    // from 90 to 160, right is 160, x becomes 90 and the width 70; moving x first would lose the
    // old right edge.
    float right = std::max(r.x + r.w, k.x + k.w), bottom = std::max(r.y + r.h, k.y + k.h);
    r.x = std::min(r.x, k.x);
    r.y = std::min(r.y, k.y);
    r.w = right - r.x;
    r.h = bottom - r.y;
  }
  return r;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  constexpr float e = 0.01f;  // edges may touch
  // Two rectangles overlap when each starts before the other ends on both axes. With one from 0 to
  // 100 and the next from 100 to 200, 100.01 < 100 is false, so neighbours sharing an edge pass,
  // as does an overlap of less than 0.01.
  return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

std::string text(const ScreenRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
         std::to_string(r.h) + ")";
}

struct LayoutCase {
  Screen screen;
  bool leftHanded;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, where the
// struct would otherwise appear as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.screen.name << (c.leftHanded ? "Left" : "Right"); }

std::vector<LayoutCase> layoutCases() {
  std::vector<LayoutCase> cases;
  // Each screen is paired with both hands, which makes six cases.
  for (const Screen& s : kScreens)
    for (bool left : {false, true}) cases.push_back({s, left});
  return cases;
}

struct ControlsLayout : ::testing::TestWithParam<LayoutCase> {
  Harness h{3};
};

TEST_P(ControlsLayout, EveryControlIsWhollyOnScreenAndClearOfTheOthers) {
  const LayoutCase& c = GetParam();
  // The size and the stored setting both go in before the scene loads, so this covers a layout
  // that starts mirrored. Switching a layout already on screen is left to PauseSwitch.
  h.setScreen(c.screen.w, c.screen.h);
  if (c.leftHanded) h.store().setInt("globalLeftHanded", 1);
  h.load("Staza1");
  h.frames(1);
  // Stops here if the layout ignored the setting; otherwise the left-handed cases would only
  // measure the right-handed layout a second time.
  ASSERT_EQ(h.get("Canvas").get<handedLayout>()->mirrored(), c.leftHanded);

  std::vector<ScreenRect> bounds;
  for (const Control& k : kControls) {
    ScreenRect r = boundsOf(h.get(k.name));
    EXPECT_TRUE(r.x >= -0.01f && r.y >= -0.01f && r.x + r.w <= c.screen.w + 0.01f && r.y + r.h <= c.screen.h + 0.01f)
        << k.name << " " << text(r) << " leaves the screen";
    bounds.push_back(r);
  }
  // Starting j at i + 1 compares each pair once and never a control with itself: 66 pairs for the
  // 12 controls.
  for (size_t i = 0; i < bounds.size(); ++i)
    for (size_t j = i + 1; j < bounds.size(); ++j)
      EXPECT_FALSE(overlap(bounds[i], bounds[j]))
          << kControls[i].name << " " << text(bounds[i]) << " overlaps " << kControls[j].name << " " << text(bounds[j]);
}

INSTANTIATE_TEST_SUITE_P(LeftHanded, ControlsLayout, ::testing::ValuesIn(layoutCases()),
                         [](const auto& info) {
                           // GoogleTest needs these names unique and free of spaces and
                           // punctuation, hence screen names such as "fourByThree".
                           return std::string(info.param.screen.name) + (info.param.leftHanded ? "Left" : "Right");
                         });

struct PauseSwitch : ::testing::TestWithParam<Screen> {
  Harness h{3};
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

TEST_P(PauseSwitch, MirrorsTheThumbControlsAtOnceAndBackLeavingTheRestInPlace) {
  const Screen& screen = GetParam();
  h.setScreen(screen.w, screen.h);
  h.load("Staza1");
  h.frames(1);
  std::vector<ScreenRect> built;
  // Taken before the first switch, these rectangles are the reference for both directions.
  for (const Control& k : kControls) built.push_back(rectOf(h.get(k.name)));

  h.tap("pauseButton");
  Object& tick = *h.get("leftHandedButton").findChild("box")->findChild("tick");
  // Nothing was stored for this run, so the switch has to start unticked.
  EXPECT_FALSE(tick.shownSelf());
  h.tap("leftHandedButton");
  EXPECT_EQ(Time::timeScale(), 0) << "still paused";
  EXPECT_TRUE(tick.shownSelf());
  // The fallback of -1 keeps a missing key apart from a stored 0, which matters for the same check
  // after switching back.
  EXPECT_EQ(h.store().getInt("globalLeftHanded", -1), 1);
  for (size_t i = 0; i < std::size(kControls); ++i) {
    const Control& k = kControls[i];
    ScreenRect now = rectOf(h.get(k.name)), was = built[i];
    // A mirrored control keeps its distance to the edge but measured from the other side. On a
    // 1280 wide screen, one at x 40 with width 200 ends at 240 and moves to 1280 - 240 = 1040.
    float expectedX = k.thumb ? screen.w - (was.x + was.w) : was.x;
    EXPECT_NEAR(now.x, expectedX, 0.01f) << k.name;
    EXPECT_NEAR(now.y, was.y, 0.01f) << k.name;
    EXPECT_NEAR(now.w, was.w, 0.01f) << k.name;
    EXPECT_NEAR(now.h, was.h, 0.01f) << k.name;
  }

  h.tap("leftHandedButton");
  EXPECT_FALSE(tick.shownSelf());
  EXPECT_EQ(h.store().getInt("globalLeftHanded", -1), 0);
  // Compared with the first positions, not with the mirrored ones, so an offset picked up by
  // switching there and back would show.
  for (size_t i = 0; i < std::size(kControls); ++i) {
    ScreenRect now = rectOf(h.get(kControls[i].name));
    EXPECT_NEAR(now.x, built[i].x, 0.01f) << kControls[i].name;
    EXPECT_NEAR(now.y, built[i].y, 0.01f) << kControls[i].name;
  }
}

INSTANTIATE_TEST_SUITE_P(LeftHanded, PauseSwitch, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeftHandedSetting, OnlyAStoredOneMirrorsTheControls) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    // Only the number 1 counts as left-handed: another number, or text under the same key, leaves
    // the controls as they were built.
    bool mirrored;
  } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"7", false}, {"left", false}};
  for (const Case& c : cases) {
    // A harness for each case keeps one stored value from reaching the next. The nullptr case
    // writes nothing and counts on the key being absent.
    Harness h{3};
    // The word goes in as a string because std::stoi would throw on it; the other entries are
    // stored as integers.
    if (c.stored && std::string(c.stored) == "left")
      h.store().setString("globalLeftHanded", c.stored);
    else if (c.stored)
      h.store().setInt("globalLeftHanded", std::stoi(c.stored));
    h.load("Staza1");
    h.frames(1);
    EXPECT_EQ(display::main()->globalLeftHanded, c.mirrored) << (c.stored ? c.stored : "nothing");
    // 640 is the middle of a 1280 wide screen. No size is set here, so the comparison depends on
    // the one the harness starts with.
    float joystickX = rectOf(h.get("joystick")).centre().x;
    EXPECT_EQ(joystickX > 640, c.mirrored) << (c.stored ? c.stored : "nothing");
  }
}

/// From the menu to the game and back, as a player goes.
struct LeftHandedJourney : ::testing::Test {
  Harness h{5};
  void openMenu() {
    // A failed ASSERT returns from this helper only, and the calling test carries on with its next
    // line.
    ASSERT_EQ(SceneManager::activeName(), "Menu");
    h.seconds(1.6f);  // the loading overlay goes
  }
  bool switchTicked() { return h.get("leftHandedButton").findChild("box")->findChild("tick")->shownSelf(); }
  void enterGame(const char* button) {
    h.tap(button);
    // The question comes up only when a saved game exists, so the same helper serves a first game
    // and one that replaces a save.
    if (std::string(button) == "play" && h.get("newGameSure").shown()) h.tap("yesButton");
    // The change of scene waits 0.3 s after the touch, so 0.4 s is enough to arrive.
    h.seconds(0.4f);
    ASSERT_EQ(SceneManager::activeName(), "Staza1");
    h.frames(1);
  }
  bool controlsMirrored() {
    // The layout's own flag is not taken at its word: the joystick must really lie in the right
    // half and the jump button in the left.
    return h.get("Canvas").get<handedLayout>()->mirrored() && rectOf(h.get("joystick")).centre().x > 640 &&
           rectOf(h.get("jumpButton")).centre().x < 640;
  }
  void saveAndQuit() {
    h.tap("pauseButton");
    h.tap("backButton");
    // Saving starts a moment after the touch and runs on real time, since the game is still
    // paused; the frames let it finish and the menu open.
    h.frames(10);
  }
};

TEST_F(LeftHandedJourney, TheMenuSwitchLastsThroughSaveAndContinueANewGameAndADeath) {
  h.load("Menu");
  openMenu();
  EXPECT_FALSE(switchTicked());
  // The switch is touched this once in the whole journey, so each later check shows that the
  // setting was kept and not set again.
  h.tap("leftHandedButton");
  EXPECT_TRUE(switchTicked());
  EXPECT_EQ(h.store().getInt("globalLeftHanded", -1), 1);

  enterGame("play");
  EXPECT_TRUE(controlsMirrored()) << "a new world";

  saveAndQuit();
  openMenu();
  EXPECT_TRUE(switchTicked());
  enterGame("loadGame");
  EXPECT_TRUE(controlsMirrored()) << "the saved game continued";

  saveAndQuit();
  openMenu();
  enterGame("play");  // over the saved game: confirmed
  EXPECT_TRUE(controlsMirrored()) << "a new game over the saved one";

  // Dying is triggered directly on the character. The way back is then the game-over button, which
  // leaves without saving, so one frame does where saveAndQuit needs ten.
  display::main()->player->get<stick>()->playerDied();
  h.frames(2);
  h.tap("gameEndButton");
  h.frames(1);
  openMenu();
  EXPECT_TRUE(switchTicked()) << "after a death";
  enterGame("play");
  EXPECT_TRUE(controlsMirrored()) << "the game after a death";
}

}  // namespace
