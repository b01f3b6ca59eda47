// Which touches reach the world: only those that began this frame, none on an on-screen control, none
// while the long inventory is open or the character is dead, and each touch of a frame in turn.
#include <gtest/gtest.h>

#include "tests/editing/world_edit_fixture.hpp"

using namespace world_edit_test;

namespace {

const Vec2 kCell00{0, 0};

TEST(TouchRouting, OnlyATouchThatBeganThisFrame) {
  EditWorld w;
  w.build();
  w.hold(6, 5);
  w.press(kCell00);
  ASSERT_EQ(w.count("stone(Clone)"), 1);
  // Held on the new stone for more frames: the touch is no longer new, so the stone stays; lifted
  // and pressed again, it is new and mines (by hand: the message).
  w.h.frames(3);
  w.lift();
  EXPECT_EQ(w.heldCount(), 4);
  EXPECT_FALSE(w.popupShown());
  w.touch(kCell00);
  EXPECT_EQ(w.popupText(), "You have to craft with a pickaxe!");
}

struct BlockedCase {
  const char* name;
  std::function<void(EditWorld&)> block;
};

std::ostream& operator<<(std::ostream& os, const BlockedCase& c) { return os << c.name; }

class TouchIgnored : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(TouchIgnored, NeitherMinesNorBuilds) {
  EditWorld w;
  w.build();
  w.block(0, 0, 0);
  w.hold(9, 2);  // torches
  GetParam().block(w);
  w.touch(kCell00);       // on the dirt
  w.touch({0, 1.6f});     // in the empty cell above it
  EXPECT_EQ(w.count("dirt(Clone)"), 1);
  EXPECT_EQ(w.count("torch(Clone)"), 0);
  EXPECT_EQ(w.heldCount(), 2);
  EXPECT_TRUE(w.sounds().empty());
}

INSTANTIATE_TEST_SUITE_P(
    TouchRouting, TouchIgnored,
    ::testing::Values(BlockedCase{"LongInventoryShown", [](EditWorld& w) { w.longInventory->show(); }},
                      BlockedCase{"CharacterDead", [](EditWorld& w) { w.s->live = false; }},
                      BlockedCase{"NoCharacter", [](EditWorld& w) { w.d->player = nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

/// An on-screen control laid over the world point `world`: a button of `size` reference pixels.
Object& buttonOver(EditWorld& w, Vec2 world, Vec2 size = {120, 120}) {
  Scene& sc = w.h.scene();
  Object& b = sc.create("overWorldButton", &sc.canvas());
  // Anchored at the top-left corner: its local position is then its centre in reference pixels.
  b.add<UiRect>(Vec2{0, 0}, size);
  Vec2 screen = w.screenOf(world) / UiLayout::scale();
  b.setLocalPosition({screen.x, screen.y, 0});
  b.add<Image>();
  b.add<Button>();
  return b;
}

TEST(TouchRouting, ATouchOnAControlActsOnTheControlOnly) {
  EditWorld w;
  w.build();
  w.block(0, 0, 0);
  w.hold(9, 2);
  Object& over = buttonOver(w, kCell00);
  Object& overEmpty = buttonOver(w, {0, 1.6f}, {60, 60});
  int clicks = 0;
  over.get<Button>()->onClick = [&] { ++clicks; };
  w.touch(kCell00);
  w.touch({0, 1.6f});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(w.count("dirt(Clone)"), 1) << "the dirt behind the button stays";
  EXPECT_EQ(w.count("torch(Clone)"), 0) << "nothing is built behind the button";
  EXPECT_TRUE(w.sounds().empty());

  // Hidden controls catch nothing: the same touches now dig and build.
  over.hide();
  overEmpty.hide();
  w.touch(kCell00);
  w.touch({0, 1.6f});
  EXPECT_EQ(w.count("dirt(Clone)"), 0);
  EXPECT_EQ(w.count("torch(Clone)"), 1);
  EXPECT_EQ(clicks, 1);
}

TEST(TouchRouting, AControlThatGoesAwayAsItIsTouchedStillKeepsTheTouch) {
  // A button that closes its own panel on the touch's way down: by the time the world is judged, no
  // control lies under the finger, yet the touch began on one.
  EditWorld w;
  w.build();
  w.block(0, 0, 0);
  Object& closer = buttonOver(w, kCell00);
  closer.get<Button>()->onPointerDown = [&closer] { closer.hide(); };
  w.touch(kCell00);
  EXPECT_FALSE(closer.shownSelf());
  EXPECT_EQ(w.count("dirt(Clone)"), 1);
  EXPECT_TRUE(w.sounds().empty());
}

TEST(TouchRouting, TheJoystickKeepsItsTouch) {
  EditWorld w;
  w.build();
  Vec2 stickCentre = w.joystick->get<UiRect>()->screenRect().centre();
  Vec2 behind = w.h.scene().mainCamera()->screenToWorld(stickCentre);
  // The character beside the world point under the joystick, the camera left where it is.
  w.player->setPosition(Vec3(behind + Vec2(2.4f, 0), 0));
  w.hold(9, 2);
  auto tapStick = [&] {
    Input::touchDown(0, stickCentre);
    w.h.frames(1);
    Input::touchUp(0, stickCentre);
    w.h.frames(1);
  };
  tapStick();
  EXPECT_EQ(w.count("torch(Clone)"), 0);
  EXPECT_EQ(w.heldCount(), 2);
  w.joystick->hide();
  tapStick();
  EXPECT_EQ(w.count("torch(Clone)"), 1) << "without the joystick the same touch builds";
}

TEST(TouchRouting, ATapOnTheCharacterBuildsNothingIntoItsCell) {
  // The touch looks past the character for the block behind it; with none there, the empty cell it
  // finds is the character's own, and nothing is built into it.
  EditWorld w;
  w.playerAt = cellAt(0, 1);
  w.build();
  w.hold(6, 5);
  w.touch(cellAt(0, 1));
  EXPECT_EQ(w.count("stone(Clone)"), 0);
  EXPECT_EQ(w.heldCount(), 5);
  EXPECT_TRUE(w.sounds().empty());
}

TEST(TouchRouting, EveryNewTouchOfAFrameIsJudgedInTurn) {
  EditWorld w;
  w.build();
  w.block(0, 0, 0);
  w.block(0, -1, 0);
  // Two fingers on two blocks, and a third on the first block again: each block gives one drop.
  Input::touchDown(0, w.screenOf(cellAt(0, 0)));
  Input::touchDown(1, w.screenOf(cellAt(-1, 0)));
  Input::touchDown(2, w.screenOf(cellAt(0, 0) + Vec2(0.3f, 0.3f)));
  w.h.frames(1);
  EXPECT_EQ(w.count("dirt(Clone)"), 0);
  EXPECT_EQ(w.drops(0).size(), 2u) << "an object a touch took is no longer there for the next";
  EXPECT_EQ(w.sounds(), (std::vector<int>{3, 3}));
}

TEST(TouchRouting, TheBuiltBlockIsThereForTheNextTouchOfTheFrame) {
  EditWorld w;
  w.build();
  w.hold(6, 5);
  Input::touchDown(0, w.screenOf(kCell00));
  Input::touchDown(1, w.screenOf(kCell00 + Vec2(0.2f, 0.2f)));
  w.h.frames(1);
  EXPECT_EQ(w.count("stone(Clone)"), 1) << "the second touch finds the first one's stone";
  EXPECT_EQ(w.heldCount(), 4);
  EXPECT_EQ(w.popupText(), "You have to craft with a pickaxe!");
}

}  // namespace
