// Walking, facing, the world's edges, the speed limit, jumping and climbing, on a small real world.
#include <gtest/gtest.h>

#include "engine/time.hpp"

#include <cmath>
#include <functional>

#include "engine/input.hpp"
#include "tests/player/player_fixture.hpp"

using namespace player_test;

namespace {

// The walk a case expects. None means both direction flags are false and moving() is false as
// well, not merely that no direction was checked.
enum class Walk { None, Right, Left };

// One stick deflection and what must follow from it. `climbs` stands for a vertical velocity of
// exactly 5 after the frame, so falling or standing counts as not climbing.
struct StickCase {
  const char* name;
  float h, v;
  bool onLadder;
  Walk walk;
  bool climbs;
};
// googletest finds this overload by argument type and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class StickJoystickBranches : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickJoystickBranches, DeadZoneAndDominantAxis) {
  const StickCase& c = GetParam();
  World w;
  // The ladder has to be added through `extra` before build(), since the scene's content is made
  // there.
  if (c.onLadder) w.extra = [](Scene& s) { addLadder(s, 0, 1); };
  w.build();
  w.h.frames(6);  // settle: the first physics steps report the overlaps
  // An ASSERT, because without the right ladder state the climbing expectations below would say
  // nothing about the stick.
  ASSERT_EQ(w.s->penjanje, c.onLadder);

  w.h.joystick({c.h, c.v});
  // One frame is enough for the walk flags, the facing and the climbing speed to follow the stick.
  w.h.frames(1);
  EXPECT_EQ(w.s->walkingRight(), c.walk == Walk::Right);
  EXPECT_EQ(w.s->walkingLeft(), c.walk == Walk::Left);
  EXPECT_EQ(w.s->moving(), c.walk != Walk::None);
  // Facing is the sign of the x scale, positive for right. Cases without a walk make no claim
  // about it.
  if (c.walk != Walk::None) {
    EXPECT_EQ(w.character->localScale().x > 0, c.walk == Walk::Right);
  }
  // Climbing sets the vertical velocity to 5 in the frame handler, after the frame's physics.
  EXPECT_EQ(w.body().velocity().y == 5.0f, c.climbs) << "vertical velocity " << w.body().velocity().y;
}

// The dead zone includes its edge: 0.4 does nothing, 0.41 walks. A walk also needs the horizontal
// deflection to be strictly the larger, so 0.6/0.6 does not walk, yet on a ladder it climbs. On a
// ladder 0.7/0.5 walks and 0.5/0.7 climbs, so one frame never does both. Pulling down on a ladder
// sets no climbing speed.
INSTANTIATE_TEST_SUITE_P(
    Stick, StickJoystickBranches,
    ::testing::Values(StickCase{"right", 0.5f, 0, false, Walk::Right, false},
                      StickCase{"left", -0.5f, 0, false, Walk::Left, false},
                      StickCase{"rightAtDeadZone", 0.4f, 0, false, Walk::None, false},
                      StickCase{"leftAtDeadZone", -0.4f, 0, false, Walk::None, false},
                      StickCase{"justPastRight", 0.41f, 0, false, Walk::Right, false},
                      StickCase{"justPastLeftSlightlyUp", -0.41f, 0.1f, false, Walk::Left, false},
                      StickCase{"diagonalOffLadder", 0.6f, 0.6f, false, Walk::None, false},
                      StickCase{"diagonalOnLadderClimbs", 0.6f, 0.6f, true, Walk::None, true},
                      StickCase{"upOnLadder", 0, 0.5f, true, Walk::None, true},
                      StickCase{"upAtDeadZoneOnLadder", 0, 0.4f, true, Walk::None, false},
                      StickCase{"upOffLadder", 0, 1, false, Walk::None, false},
                      StickCase{"downOnLadder", 0, -1, true, Walk::None, false},
                      StickCase{"mostlyUpOnLadder", 0.5f, 0.7f, true, Walk::None, true},
                      StickCase{"mostlyRightOnLadder", 0.7f, 0.5f, true, Walk::Right, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one walk through start, turn and stop, counting the footstep loop's starts on channel 0
// along the way: 1 after the start, 2 after the turn, still 2 after the stop.
TEST(StickWalk, EasingBackStopsAndSwingingTurnsAtOnce) {
  World w;
  w.build();
  w.h.frames(3);
  Animator& anim = *w.character->get<Animator>();
  EXPECT_EQ(anim.current(), "stay");

  w.h.joystick({0.5f, 0});
  w.h.frames(10);
  EXPECT_TRUE(w.s->walkingRight());
  EXPECT_EQ(anim.current(), "run");
  EXPECT_EQ(w.plays(0, 6), 1) << "one footstep loop for one walk";
  EXPECT_TRUE(w.channel(0).loop);
  EXPECT_TRUE(w.channel(0).isPlaying());
  EXPECT_GT(w.body().velocity().x, 0);

  // Swinging across turns without a stop: the loop and the run start again.
  w.h.joystick({-0.5f, 0});
  // A single frame, so a stop inserted between the two directions would show up as moving() being
  // false here.
  w.h.frames(1);
  EXPECT_TRUE(w.s->walkingLeft());
  EXPECT_FALSE(w.s->walkingRight());
  EXPECT_TRUE(w.s->moving());
  EXPECT_FLOAT_EQ(w.character->localScale().x, -0.55f);
  EXPECT_EQ(w.plays(0, 6), 2);

  // Both deflections inside the dead zone: the walk ends, the loop finishes its pass and falls silent.
  w.h.joystick({0.3f, 0.3f});
  w.h.frames(1);
  EXPECT_FALSE(w.s->moving());
  EXPECT_FALSE(w.s->walkingLeft());
  EXPECT_EQ(anim.current(), "stay");
  // Only the loop flag is dropped at this point. The clip itself may still be sounding, which is
  // why the silence is checked some frames later.
  EXPECT_FALSE(w.channel(0).loop);
  w.h.frames(1);  // the braking comes before the stop within a frame, so it starts on the next one
  EXPECT_EQ(w.body().velocity().x, 0.0f) << "a standing character does not slide";
  // 11 frames of 1/60 s are about 0.18 s, so a pass that began just before the loop flag was
  // cleared is over too.
  w.h.frames(11);  // longer than one pass of the 0.1 s test clip
  EXPECT_FALSE(w.channel(0).isPlaying());
  EXPECT_EQ(w.plays(0, 6), 2);
}

// With sound off the walk must work the same without touching the footstep channel, and the stop
// must cope with a loop that was never started.
TEST(StickWalk, SoundOffWalksSilentlyAndStopsCleanly) {
  World w;
  w.sound = false;
  w.build();
  w.h.joystick({1, 0});
  w.h.frames(10);
  EXPECT_TRUE(w.s->walkingRight());
  EXPECT_EQ(w.plays(0, 6), 0);
  w.h.joystick({0, 0});
  w.h.frames(1);
  EXPECT_FALSE(w.s->moving());
  EXPECT_FALSE(w.s->walkingRight());
  EXPECT_FALSE(w.channel(0).isPlaying());
}

// The flag is set by hand, so the test covers only the clearing done when a walk starts, not how a
// swing begins.
TEST(StickWalk, StartingAWalkEndsASwing) {
  World w;
  w.build();
  w.s->attack = true;
  w.h.joystick({-1, 0});
  w.h.frames(1);
  EXPECT_FALSE(w.s->attack);
}

// `magnitude` is the size of the x scale the character must keep in both directions; only its sign
// may change.
struct FacingCase {
  int chosen;
  const char* name;
  float magnitude;
};
void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

class StickFacing : public ::testing::TestWithParam<FacingCase> {};

// Turns left first and then right, so both signs are written by the walking code and neither is
// left over from the build.
TEST_P(StickFacing, ScaleByCharacterName) {
  const FacingCase& c = GetParam();
  World w;
  w.chosen = c.chosen;
  w.build();
  ASSERT_EQ(w.character->name, c.name);
  // Read before any input, so the last check proves that turning mirrors x and leaves the height
  // alone.
  float scaleY = w.character->localScale().y;
  w.h.joystick({-1, 0});
  w.h.frames(2);
  EXPECT_FLOAT_EQ(w.character->localScale().x, -c.magnitude);
  w.h.joystick({1, 0});
  w.h.frames(2);
  EXPECT_FLOAT_EQ(w.character->localScale().x, c.magnitude);
  EXPECT_FLOAT_EQ(w.character->localScale().y, scaleY);
}

INSTANTIATE_TEST_SUITE_P(Stick, StickFacing,
                         ::testing::Values(FacingCase{0, "stick", 0.55f}, FacingCase{1, "stick2", 1.1f},
                                           FacingCase{2, "stick3", 1.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
  const char* name;
  float x, expected;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class StickWorldEdges : public ::testing::TestWithParam<EdgeCase> {};

// The character starts in the air at y 20 with no floor, so nothing but the limit acts on x. One
// frame must bring -400 back to -210, while 209.9 has to stay as it is.
TEST_P(StickWorldEdges, KeptBetweenMinusAndPlus210) {
  const EdgeCase& c = GetParam();
  World w;
  w.floor = false;
  w.start = {c.x, 20};
  w.build();
  w.h.frames(1);
  EXPECT_FLOAT_EQ(w.character->position().x, c.expected);
  EXPECT_FLOAT_EQ(w.character->position().z, 0);
}

INSTANTIATE_TEST_SUITE_P(Stick, StickWorldEdges,
                         ::testing::Values(EdgeCase{"pastRight", 210.5f, 210}, EdgeCase{"atRight", 210, 210},
                                           EdgeCase{"farPastLeft", -400, -210}, EdgeCase{"pastLeft", -210.5f, -210},
                                           EdgeCase{"inside", 209.9f, 209.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

// `before` is the velocity set just ahead of the step and `after` the one expected from it.
// `udaren` switches off both the push and the cap.
struct LimitCase {
  const char* name;
  Vec2 stickValue;  // latches the direction
  bool udaren;
  Vec2 before, after;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class StickSpeedLimit : public ::testing::TestWithParam<LimitCase> {};

// The physics step's own view: the step's push of the walking force (50 x 0.02 s on mass 1), then the cap.
TEST_P(StickSpeedLimit, CapOfEightUnlessKnockedBack) {
  const LimitCase& c = GetParam();
  World w;
  w.floor = false;
  w.build();
  w.h.joystick(c.stickValue);
  // These frames let the joystick start the walk, because the direct fixedUpdate() call below
  // relies on the direction already held in the component.
  w.h.frames(2);
  w.s->udaren = c.udaren;
  // Set after the frames, so the speed gained while latching the direction does not enter the
  // sums.
  w.body().setVelocity(c.before);
  // Called directly rather than through a frame, so no gravity or contact changes the result and y
  // must come out untouched.
  w.s->fixedUpdate();
  EXPECT_FLOAT_EQ(w.body().velocity().x, c.after.x);
  EXPECT_FLOAT_EQ(w.body().velocity().y, c.after.y);
}

INSTANTIATE_TEST_SUITE_P(
    Stick, StickSpeedLimit,
    ::testing::Values(LimitCase{"rightAbove", {1, 0}, false, {8.5f, 2}, {8, 2}},
                      LimitCase{"rightAtLimit", {1, 0}, false, {8, 0}, {8, 0}},
                      LimitCase{"rightJustBelow", {1, 0}, false, {7.5f, 0}, {8, 0}},
                      LimitCase{"rightBelow", {1, 0}, false, {3, -1}, {4, -1}},
                      LimitCase{"leftAbove", {-1, 0}, false, {-9, 1}, {-8, 1}},
                      LimitCase{"leftMovingRightFast", {-1, 0}, false, {9, 0}, {8, 0}},
                      LimitCase{"knockedBackRight", {1, 0}, true, {12, 3}, {12, 3}},
                      LimitCase{"knockedBackLeft", {-1, 0}, true, {-15, 0}, {-15, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StickWalk, RealWalkStaysNearTheLimitAndKnockBackIsNotBraked) {
  World w;
  w.build();
  w.h.joystick({1, 0});
  float fastest = 0;
  // 90 frames are 1.5 s. The highest speed of all frames is kept because the last one alone would
  // miss an overshoot on the way.
  for (int i = 0; i < 90; ++i) {
    w.h.frames(1);
    fastest = std::max(fastest, w.body().velocity().x);
  }
  // The top speed is 8: capped before the step's push, it settled one push higher, at 9.
  EXPECT_GT(w.body().velocity().x, 7.9f);
  EXPECT_LE(fastest, 8 + 1e-3f);

  // Knocked back while standing: neither the walking force nor the braking touch the velocity.
  w.h.joystick({0, 0});
  // Two frames, as the walk ends in the first and the braking acts from the second.
  w.h.frames(2);
  w.s->udaren = true;
  w.body().setVelocity({-6, 0});
  w.h.frames(5);
  EXPECT_NEAR(w.body().velocity().x, -6, 0.05f);
  w.s->udaren = false;
  // Once the flag is cleared, one frame of braking takes the speed to exactly zero instead of
  // easing it down.
  w.h.frames(1);
  EXPECT_EQ(w.body().velocity().x, 0.0f);
}

TEST(StickJump, OnlyFromTheGround) {
  World w;
  w.build();
  // Gives the body time to land, since a jump is refused without ground contact.
  w.h.frames(20);
  ASSERT_TRUE(w.s->onGround());
  float y0 = w.character->position().y;
  EXPECT_NEAR(y0, standingY(0), 0.05f);

  w.s->Jump();
  // Jump() writes the velocity itself, so the value can be read before any frame runs.
  EXPECT_FLOAT_EQ(w.body().velocity().y, 12);
  w.h.frames(10);
  EXPECT_FALSE(w.s->onGround()) << "the feet left the block";
  float vy = w.body().velocity().y;
  w.s->Jump();  // in the air: nothing
  EXPECT_FLOAT_EQ(w.body().velocity().y, vy);
  // 1.5 s, enough to rise, fall and come to rest at the starting height.
  w.h.frames(90);
  EXPECT_TRUE(w.s->onGround());
  EXPECT_NEAR(w.character->position().y, y0, 0.05f);
}

// Jump() drops the direction flag but leaves moving() true. The next frame sees the stick still
// held and no direction set, so it starts the walk afresh, and that restarts the footsteps: the
// second play.
TEST(StickJump, JumpClearsTheDirectionButNotTheWalk) {
  World w;
  w.build();
  w.h.joystick({1, 0});
  w.h.frames(10);
  ASSERT_TRUE(w.s->onGround());
  w.s->Jump();
  EXPECT_FALSE(w.s->walkingRight());
  EXPECT_TRUE(w.s->moving());
  w.h.frames(1);
  EXPECT_TRUE(w.s->walkingRight()) << "the held joystick starts the walk again";
  EXPECT_EQ(w.plays(0, 6), 2);
}

// `getsOnTop` is judged by where the character ends up, past the wall's near face and standing at
// the height of its top block.
struct WallCase {
  const char* name;
  int wallHeight;   // blocks stacked at column 2 on the floor
  bool jump;
  bool getsOnTop;
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class StickJumpOntoBlocks : public ::testing::TestWithParam<WallCase> {};

// Walks right into a wall at column 2 and taps the jump button against it.
TEST_P(StickJumpOntoBlocks, OneCellYesTwoNo) {
  const WallCase& c = GetParam();
  World w;
  w.extra = [&](Scene& s) {
    // Rows start at 1 because the floor's blocks take row 0.
    for (int r = 1; r <= c.wallHeight; ++r) addBlock(s, 2, r);
  };
  w.build();
  w.h.joystick({1, 0});
  w.h.frames(60);
  // Blocks are centred on their column, so the near face of column 2 lies half a cell before it,
  // at 1.5 cells.
  float wallFace = 2 * kCell - kCell / 2;
  EXPECT_LT(w.character->position().x, wallFace) << "stopped by the wall";
  if (c.jump) w.h.tap("jumpButton");
  // Lets go once over the wall (a standing character stops at once), or after a second.
  for (int i = 0; i < 60 && w.character->position().x < wallFace + 1; ++i) w.h.frames(1);
  w.h.joystick({0, 0});
  // Time to land, either on the wall or back on the floor, before the position is judged.
  w.h.frames(60);
  bool onTop = w.character->position().x > wallFace;
  EXPECT_EQ(onTop, c.getsOnTop);
  if (c.getsOnTop) {
    EXPECT_TRUE(w.s->onGround());
    EXPECT_NEAR(w.character->position().y, standingY(c.wallHeight), 0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(Stick, StickJumpOntoBlocks,
                         ::testing::Values(WallCase{"oneCellNoJump", 1, false, false},
                                           WallCase{"oneCellJump", 1, true, true},
                                           WallCase{"twoCellsJump", 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StickJump, KeyboardAndGamepadPressTheJumpButton) {
  // A fresh world for each key, so the second press also starts from a character standing on the
  // ground.
  for (Key k : {Key::Space, Key::PadA}) {
    World w;
    w.build();
    w.h.frames(20);
    Input::keyDown(k);
    w.h.frames(1);
    Input::keyUp(k);
    // Below the 12 a jump sets, because gravity may already have taken some of it within the
    // frame.
    EXPECT_GT(w.body().velocity().y, 10) << "key " << int(k);
  }
}

TEST(StickClimb, UpTheLadderWhileHeldThenDown) {
  World w;
  w.extra = [](Scene& s) {
    for (int r = 1; r <= 3; ++r) addLadder(s, 0, r);
  };
  w.build();
  w.h.frames(10);
  ASSERT_TRUE(w.s->penjanje);
  float y0 = w.character->position().y;

  w.h.joystick({0, 1});
  // Half a second at 5 units a second is about 2.5 units; the bound of 1.5 leaves room for the
  // start.
  w.h.frames(30);
  EXPECT_GT(w.character->position().y, y0 + 1.5f) << "climbs at about 5 units a second";
  EXPECT_TRUE(w.s->penjanje);
  EXPECT_FALSE(w.s->moving());

  w.h.joystick({0, 0});
  w.h.frames(90);
  EXPECT_NEAR(w.character->position().y, y0, 0.05f) << "falls back to the floor when let go";
  EXPECT_TRUE(w.s->onGround());

  // Walking off the ladder ends the overlap.
  w.h.joystick({1, 0});
  w.h.frames(40);
  EXPECT_FALSE(w.s->penjanje);
  w.h.joystick({0, 1});
  // Climbing for these 10 frames would lift the character by about 0.8, far outside the tolerance
  // of 0.05.
  w.h.frames(10);
  EXPECT_NEAR(w.character->position().y, y0, 0.05f) << "no climbing away from a ladder";
}

TEST(StickGround, LeavingOneOfTwoBlocksKeepsTheGround) {
  // Standing across the seam of two blocks, then walking onto the second: the end of the first
  // overlap must not take the ground away while the second lasts.
  World w;
  w.floor = false;
  // 0.8 lies between columns 0 and 1, so the feet overlap both blocks at the start.
  w.start = {0.8f, standingY(0)};
  w.extra = [](Scene& s) {
    addBlock(s, 0, 0);
    addBlock(s, 1, 0);
    addBlock(s, 2, 0);
  };
  w.build();
  w.h.frames(20);
  ASSERT_TRUE(w.s->onGround());
  w.h.joystick({1, 0});
  // Checked after each frame, since ground lost at the seam could come back a frame later and go
  // unnoticed at the end.
  for (int i = 0; i < 20; ++i) {
    w.h.frames(1);
    EXPECT_TRUE(w.s->onGround()) << "frame " << i << " x " << w.character->position().x;
  }
}

}  // namespace

// Holding a direction at death kept the character walking with its footsteps after the game-over
// panel showed; pausing while walking went on with the footsteps and the run while time stood still;
// under the sleep fade the keys walked the sleeper out of its bed with the run.
struct StopCase {
  const char* name;
  std::function<void(World&)> stop;
  std::function<void(World&)> resume;  // none: the character never walks again
  const char* pose;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StickStopped : public ::testing::TestWithParam<StopCase> {};

TEST_P(StickStopped, TheWalkAndItsFootstepsStopAndNoInputMovesIt) {
  const StopCase& c = GetParam();
  World w;
  w.build();
  w.h.joystick({1, 0});
  w.h.frames(10);
  ASSERT_TRUE(w.s->walkingRight());
  ASSERT_TRUE(w.channel(0).isPlaying());
  c.stop(w);
  w.h.frames(2);
  EXPECT_FALSE(w.s->moving());
  EXPECT_FALSE(w.s->walkingRight());
  EXPECT_FALSE(w.channel(0).isPlaying()) << "the footsteps end at once";
  EXPECT_EQ(w.character->get<Animator>()->current(), c.pose);
  int plays = w.plays(0, 6);
  float x = w.character->position().x;
  w.h.joystick({0, 0});
  Input::keyDown(Key::Left);  // the keys and a pad's stick reach the character as the joystick does
  w.s->Jump();
  w.h.frames(30);
  EXPECT_EQ(w.plays(0, 6), plays) << "no walk starts";
  EXPECT_FALSE(w.s->walkingLeft());
  EXPECT_EQ(w.character->get<Animator>()->current(), c.pose);
  if (!c.resume) {
    EXPECT_NEAR(w.character->position().x, x, 0.2f) << "it stands still";
    EXPECT_NEAR(w.body().velocity().y, 0, 0.5f) << "and does not jump";
  } else {
    c.resume(w);
    w.h.frames(2);
    EXPECT_TRUE(w.s->walkingLeft()) << "play goes on: the held key walks again";
    EXPECT_EQ(w.plays(0, 6), plays + 1);
  }
  Input::keyUp(Key::Left);
}

INSTANTIATE_TEST_SUITE_P(
    StickWalk, StickStopped,
    ::testing::Values(StopCase{"death", [](World& w) { w.s->playerDied(); }, nullptr, "stay"},
                      StopCase{"pause", [](World&) { Time::setTimeScale(0); }, [](World&) { Time::setTimeScale(1); },
                               "stay"},
                      // As the sleep button lays it down (the bed itself does not matter here).
                      StopCase{"sleep",
                               [](World& w) {
                                 w.s->sleep = true;
                                 w.s->anim->setTrigger("stickSleep");
                               },
                               [](World& w) { w.s->wakeUp(); }, "stickSleep"}),
    [](const ::testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });
