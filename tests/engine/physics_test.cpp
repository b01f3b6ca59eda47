// Rigid bodies, the shared static bodies, collider shapes in the world, and the four queries.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/fields.hpp"
#include "tests/engine/physics_test_support.hpp"

namespace {
// Each test builds a small scene, changes its objects through their components, then either steps
// it or queries it straight away, and compares positions, velocities and collider names with
// values worked out by hand. A query brings the world up to date by itself, so many tests never
// step at all. Tests that loop over cases with different settings often build a fresh Scene for
// each, and then call runFixedStep() on that one, since steps() drives only the fixture's scene.
// The expected values take kDt as the length of one fixed step, so 50 steps are one second.
constexpr float kDt = 0.02f;

using PhysicsBodies = PhysicsFixture;
using PhysicsShapes = PhysicsFixture;
using PhysicsQueries = PhysicsFixture;

// ---- Rigid bodies ------------------------------------------------------------------------------------

// A body walked along a floor of blocks side by side (a zombie's or the character's size, pace and
// friction) slides over every seam, flat: a box would catch on the corner of the next block and stand
// still with its velocity set, and corners cut too deep would make it hop at each seam.
struct WalkCase {
  const char* name;
  // -1 walks left, 1 walks right. It also picks the starting side, so that the walker always
  // crosses the middle of the floor.
  float dir;
  float dropFrom;  // height of its feet above the floor when it starts
  float speed;
  float friction;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WalkCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }
struct PhysicsWalk : PhysicsFixture, ::testing::WithParamInterface<WalkCase> {};

// The 25 blocks reach from x = -20 to 20. The walker starts 8 units to one side of the middle and
// covers at most about 12, so it ends near 4 on the other side and never reaches the end of the
// floor.
TEST_P(PhysicsWalk, AWalkerCrossesEverySeamOfAFloor) {
  const WalkCase& c = GetParam();
  for (int col = -12; col <= 12; ++col) block("floor", {col * 1.6f, -1.6f});  // top at -0.8
  const Vec2 size{0.9f, 2.9f};
  // The position is the box's centre: with no drop, -0.8 + 1.45 = 0.65 puts its feet exactly on
  // the floor.
  Object& walker = box("walker", {-c.dir * 8.0f, -0.8f + size.y / 2 + c.dropFrom}, size);
  walker.get<BoxCollider>()->setFriction(c.friction);
  RigidBody& rb = *walker.get<RigidBody>();
  rb.mass = 1;
  rb.fixedRotation = true;
  // The 3 unit drop takes about sqrt(2 * 3 / 25) = 0.49 s, some 25 steps, so 30 steps cover every
  // case. The start height must be read after landing, or the drop itself would hide a hop.
  steps(30);  // landed
  float start = walker.position().x, floorY = walker.position().y, highest = floorY;
  // At speed 2.5 this is about 240 steps, at speed 8 about 75.
  const int stepsToGo = int(12.0f / c.speed / kDt);  // twelve units, over seven seams
  for (int i = 0; i < stepsToGo; ++i) {
    // The horizontal speed is set anew before every step because friction eats into it. The
    // vertical speed is passed through unchanged, so gravity and any hop at a seam still show.
    rb.setVelocity({c.dir * c.speed, rb.velocity().y});
    steps(1);
    // Sampled after every step, since a hop in the middle of the walk would be gone by the end.
    highest = std::max(highest, walker.position().y);
  }
  // Multiplying by the direction makes progress positive for walks to the left as well.
  EXPECT_GT((walker.position().x - start) * c.dir, 10.0f) << "it stopped at a seam";  // friction takes a little
  EXPECT_LT(highest - floorY, 0.01f) << "it hopped at a seam";
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsWalk,
                         ::testing::Values(WalkCase{"zombieLeft", -1, 0, 2.5f, 0.4f},
                                           WalkCase{"zombieRight", 1, 0, 2.5f, 0.4f},
                                           WalkCase{"zombieLeftAfterADrop", -1, 3, 2.5f, 0.4f},
                                           WalkCase{"zombieRightAfterADrop", 1, 3, 2.5f, 0.4f},
                                           WalkCase{"characterRunning", 1, 0, 8, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fall of 3.7 units takes about 0.54 s, or 27 steps. The rest of the 60 let the box settle,
// and its centre ends half its height above the block's top.
TEST_F(PhysicsBodies, BoxFallsOntoStaticBlockAndRestsOnTop) {
  block("ground", {0, 0});  // top at 0.8
  Object& b = box("box", {0, 5});
  steps(60);
  EXPECT_NEAR(b.position().x, 0.0f, 0.01f);
  EXPECT_NEAR(b.position().y, 0.8f + 0.5f, 0.03f);
  EXPECT_NEAR(b.get<RigidBody>()->velocity().y, 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(b.worldRotation(), 0.0f);
}

TEST_F(PhysicsBodies, DefaultGravityPullsAbout25UnitsPerSecondSquared) {
  EXPECT_FLOAT_EQ(physics().gravity().y, -25.0f);
  Object& b = box("box", {0, 100});
  steps(10);
  // Nothing lies below, so ten steps of 0.02 s give a speed of -5.
  EXPECT_NEAR(b.get<RigidBody>()->velocity().y, -25.0f * 10 * kDt, 1e-3f);
}

// While the object is hidden the velocity has to be held by the RigidBody and read back from
// there, then handed to the simulation once the object is shown.
TEST_F(PhysicsBodies, VelocitySetWhileHiddenIsKeptAndAppliedWhenShown) {
  Object& o = scene.create("mover");
  o.hide();
  o.add<BoxCollider>(Vec2{1, 1});
  auto& rb = o.add<RigidBody>();
  rb.gravityScale = 0;
  rb.setVelocity({3, 0});
  EXPECT_EQ(rb.velocity(), (Vec2{3, 0}));
  steps(5);
  EXPECT_FLOAT_EQ(o.position().x, 0.0f) << "a hidden body does not move";
  o.show();
  steps(50);  // one second
  EXPECT_NEAR(o.position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsBodies, HidingKeepsTheVelocityForWhenItShowsAgain) {
  Object& o = box("mover", {0, 0}, {1, 1}, 0);
  auto& rb = *o.get<RigidBody>();
  rb.setVelocity({2, 1});
  steps(1);
  // Counted after a step, so that the mover's own body is included and the drop by one below is
  // due to hiding it.
  int bodies = physics().bodyCount();
  o.hide();
  steps(1);
  EXPECT_EQ(physics().bodyCount(), bodies - 1);
  EXPECT_EQ(rb.velocity(), (Vec2{2, 1}));
  o.show();
  steps(1);
  EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);
  // Only the first and the last of the three steps move it: 2 * 0.04 s = 0.08. The hidden step
  // adds nothing.
  EXPECT_NEAR(o.position().x, 2 * 2 * kDt, 1e-4f);
}

TEST_F(PhysicsBodies, ForceActsForOneStepAndIsThenCleared) {
  Object& o = box("pushed", {0, 0}, {1, 1}, 0);
  auto& rb = *o.get<RigidBody>();
  rb.mass = 2;
  rb.addForce({10, 0});
  steps(1);
  // Acceleration 10 / 2 = 5 over one step gives 0.1. The mass was written after the body component
  // was added but before the first step, and it counts.
  EXPECT_NEAR(rb.velocity().x, 10.0f / 2 * kDt, 1e-5f);
  steps(3);
  EXPECT_NEAR(rb.velocity().x, 10.0f / 2 * kDt, 1e-5f) << "the force was applied once";
}

TEST_F(PhysicsBodies, ForceAddedBeforeTheBodyExistsActsInTheFirstStep) {
  Object& o = scene.create("late");
  o.hide();
  o.add<BoxCollider>(Vec2{1, 1});
  auto& rb = o.add<RigidBody>();
  rb.gravityScale = 0;
  rb.addForce({0, 50});
  o.show();
  steps(1);
  // The mass is left at its default, and the expected speed of 1 holds only if that default is 1.
  EXPECT_NEAR(rb.velocity().y, 50.0f * kDt, 1e-5f);
}

// The body's mass is RigidBody::mass whatever its colliders, and triggers weigh nothing.
TEST_F(PhysicsBodies, MassIsTheRigidBodysWhateverTheColliders) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*addColliders)(Object&);
  };
  const Case cases[] = {
      {"one box", [](Object& o) { o.add<BoxCollider>(Vec2{1, 1}); }},
      {"two boxes of different sizes",
       [](Object& o) {
         o.add<BoxCollider>(Vec2{1, 1});
         o.add<BoxCollider>(Vec2{3, 0.5f}, Vec2{0, 1});
       }},
      {"a circle", [](Object& o) { o.add<CircleCollider>(0.7f); }},
      {"a box and a big trigger",
       [](Object& o) {
         o.add<BoxCollider>(Vec2{1, 1});
         o.add<BoxCollider>(Vec2{5, 5}, Vec2{0, 0}, true);
       }},
      {"only a trigger", [](Object& o) { o.add<BoxCollider>(Vec2{2, 2}, Vec2{0, 0}, true); }},
  };
  float x = 0;
  for (const Case& c : cases) {
    Object& o = scene.create(c.what);
    // The objects of earlier cases stay in the scene, so each new one is placed 20 units further
    // on, clear of the 5 unit wide trigger.
    o.setPosition(Vec2{x += 20, 0});
    c.addColliders(o);
    auto& rb = o.add<RigidBody>();
    rb.gravityScale = 0;
    rb.mass = 3;
    // 6 / 3 = 2, so one step must give 0.04 in every case. A mass computed from the collider areas
    // would give a different speed for each shape.
    rb.addForce({6, 0});  // a = 2
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 2 * kDt, 1e-5f) << c.what;
  }
}

TEST_F(PhysicsBodies, FieldsWrittenDirectlyTakeEffectAtTheNextStep) {
  Object& o = box("b", {0, 0});
  auto& rb = *o.get<RigidBody>();
  // This first step runs with the old values, so the writes below must reach a body that is
  // already being simulated.
  steps(1);
  rb.gravityScale = 0;
  rb.mass = 4;
  // Clears the fall gained in the first step, about -0.5. Otherwise the vertical check would fail
  // even with gravity switched off.
  rb.setVelocity({0, 0});
  rb.addForce({8, 0});
  steps(1);
  EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
  EXPECT_NEAR(rb.velocity().x, 2 * kDt, 1e-5f);
}

TEST_F(PhysicsBodies, GravityScaleScalesTheFall) {
  Object& full = box("full", {0, 100});
  Object& half = box("half", {10, 100}, {1, 1}, 0.5f);
  Object& none = box("none", {20, 100});
  none.get<RigidBody>()->setGravityScale(0);
  steps(20);
  EXPECT_NEAR(full.get<RigidBody>()->velocity().y, -25.0f * 20 * kDt, 1e-3f);
  EXPECT_NEAR(half.get<RigidBody>()->velocity().y, -12.5f * 20 * kDt, 1e-3f);
  EXPECT_FLOAT_EQ(none.position().y, 100.0f);
}

// A box landing on the corner of a block tips over only when it may rotate.
TEST_F(PhysicsBodies, FixedRotationKeepsABoxUprightOnACorner) {
  for (bool fixed : {true, false}) {
    Scene s("corner", 0);
    Object& ground = s.create("ground");
    ground.add<BoxCollider>(Vec2{1.6f, 1.6f});
    Object& b = s.create("box");
    // The block's edge is at x = 0.8 and the box covers 0.5 to 1.5. Its centre lies beyond the
    // corner, so it lands on it and tips unless rotation is fixed.
    b.setPosition(Vec2{1.0f, 3});
    b.add<BoxCollider>(Vec2{1, 1});
    b.add<RigidBody>().fixedRotation = fixed;
    for (int i = 0; i < 60; ++i) s.runFixedStep();
    if (fixed)
      EXPECT_FLOAT_EQ(b.worldRotation(), 0.0f);
    else
      EXPECT_GT(std::fabs(b.worldRotation()), 5.0f);
  }
}

TEST_F(PhysicsBodies, KinematicBodyIgnoresGravityAndKeepsItsVelocity) {
  Object& k = box("lift", {0, 0});
  auto& rb = *k.get<RigidBody>();
  rb.setKinematic(true);
  rb.setVelocity({0, 2});
  // The wall covers y = 2.2 to 3.8. After one second the lift's top is at 2.5, so it must have
  // pushed 0.3 into the wall without slowing down.
  block("wall", {0, 3});  // a kinematic body is not stopped by static blocks
  steps(50);
  EXPECT_NEAR(k.position().y, 2.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-5f);
}

TEST_F(PhysicsBodies, MovingABodyByCodeTeleportsItAndWakesIt) {
  block("ground", {0, 0});
  // Resting height is 0.8 + 0.5 = 1.3. Starting 0.01 above it lets the box settle and fall asleep
  // soon.
  Object& b = box("box", {0, 1.31f});
  steps(80);  // resting long enough to fall asleep
  b.setPosition(Vec2{30, 10});
  steps(1);
  EXPECT_NEAR(b.position().x, 30.0f, 1e-4f);
  // A body still asleep would stay at exactly 10 after the teleport, so the strict comparison also
  // proves that it woke.
  EXPECT_LT(b.position().y, 10.0f) << "it falls from where it was put";
  EXPECT_EQ(at({0, 1.3f}), Names{}) << "nothing is left at the old place";
}

TEST_F(PhysicsBodies, DumpFieldsShowTheLiveVelocity) {
  Object& b = box("box", {0, 0}, {1, 1}, 0);
  b.get<RigidBody>()->setVelocity({1.5f, 0});
  steps(1);
  Fields f;
  b.get<RigidBody>()->fields(f);
  EXPECT_NE(f.json().find("\"velocity\":[1.5,0]"), std::string::npos) << f.json();
  Fields g;
  b.get<BoxCollider>()->fields(g);
  EXPECT_NE(g.json().find("\"size\":[1,1]"), std::string::npos) << g.json();
  EXPECT_NE(g.json().find("\"isTrigger\":false"), std::string::npos) << g.json();
}

// ---- Static colliders --------------------------------------------------------------------------------

TEST_F(PhysicsBodies, StaticBlocksShareOneBodyPerChunkOfColumns) {
  // 100 columns x 10 rows of 1.6 cells: 160 units wide, so 7 chunks of 25.6.
  for (int col = 0; col < 100; ++col)
    for (int row = 0; row < 10; ++row) block("b", {col * 1.6f + 0.8f, row * 1.6f});
  // The query alone puts the thousand blocks into the world, so the bodies can be counted without
  // a step.
  EXPECT_EQ(int(physics().overlapPoint({0.8f, 0}).size()), 1);
  // A chunk holds 25.6 / 1.6 = 16 columns, and 100 / 16 = 6.25 needs a seventh chunk that is only
  // partly filled.
  EXPECT_EQ(physics().bodyCount(), 7);
  box("moving", {5, 30});
  steps(1);
  EXPECT_EQ(physics().bodyCount(), 8);
}

TEST_F(PhysicsBodies, AStaticBlockThatMovesIsFoundAtItsNewPlaceOnly) {
  Object& b = block("wanderer", {0.8f, 0});
  EXPECT_EQ(at({0.8f, 0}), Names{"wanderer"});
  b.setPosition(Vec2{100, 0});  // another chunk
  EXPECT_EQ(at({0.8f, 0}), Names{});
  EXPECT_EQ(at({100, 0}), Names{"wanderer"});
  Object& parent = scene.create("folder");
  b.setParent(&parent);
  // The wanderer's own local position does not change here, so its collider has to notice the move
  // through its parent.
  parent.setPosition(Vec2{10, 0});
  EXPECT_EQ(at({110, 0}), Names{"wanderer"}) << "an ancestor's move carries the collider";
}

TEST_F(PhysicsBodies, ASleepingBodyFallsWhenTheBlockUnderItGoes) {
  block("ground", {0, 0});
  Object& b = box("box", {0, 1.31f});
  steps(80);
  float restY = b.position().y;
  scene.remove(*scene.find("ground"));
  scene.flushRemovals();
  steps(10);
  // Falling freely, ten steps give 0.01 * (1 + 2 + ... + 10) = 0.55. A body that woke one step
  // late would reach only 0.45 and fail, so the removal itself must wake it.
  EXPECT_LT(b.position().y, restY - 0.5f);
}

// ---- Shapes in the world -----------------------------------------------------------------------------

// Static objects build world-space fixtures, moving ones body-local fixtures: both must agree.
TEST_F(PhysicsShapes, MirroredObjectMirrorsTheColliderOffset) {
  for (bool moving : {false, true}) {
    Scene s("mirror", 0);
    Object& o = s.create("stairs");
    o.setLocalScale({-1, 1});
    o.add<BoxCollider>(Vec2{1, 1}, Vec2{2, 0});
    if (moving) o.add<RigidBody>().gravityScale = 0;
    EXPECT_EQ(s.physics().overlapPoint({-2, 0}).size(), 1u) << "moving " << moving;
    EXPECT_EQ(s.physics().overlapPoint({2, 0}).size(), 0u) << "moving " << moving;
    // The shapes were already built by the queries above, so the change of scale must rebuild them
    // before the next query.
    o.setLocalScale({1, 1});  // turning back
    EXPECT_EQ(s.physics().overlapPoint({2, 0}).size(), 1u) << "moving " << moving;
  }
}

TEST_F(PhysicsShapes, ScaledObjectHasTheWorldSizeCollider) {
  // Like the animals: art and collider built at 1/10 under a scale of 10.
  for (bool moving : {false, true}) {
    Scene s("scaled", 0);
    Object& o = s.create("chicken");
    o.setLocalScale({10, 10});
    o.add<BoxCollider>(Vec2{0.16f, 0.08f}, Vec2{0.05f, 0});  // 1.6 x 0.8 around (0.5, 0)
    if (moving) o.add<RigidBody>().gravityScale = 0;
    Physics& p = s.physics();
    // The scaled box covers x from -0.3 to 1.3 and y from -0.4 to 0.4. The four points lie 0.05
    // inside or outside its edges, which checks size and offset together.
    EXPECT_EQ(p.overlapPoint({0.5f + 0.75f, 0.35f}).size(), 1u) << "moving " << moving;
    EXPECT_EQ(p.overlapPoint({0.5f + 0.85f, 0}).size(), 0u) << "moving " << moving;
    EXPECT_EQ(p.overlapPoint({0.5f, 0.45f}).size(), 0u) << "moving " << moving;
    EXPECT_EQ(p.overlapPoint({0.5f - 0.75f, -0.35f}).size(), 1u) << "moving " << moving;
  }
}

// The scale's size counts and not its sign: 3 * 0.5 = 1.5 in every direction. The point at x =
// 1.45 would be missed if the x scale of 2 were used for the width.
TEST_F(PhysicsShapes, CircleRadiusFollowsTheLargerScale) {
  Object& o = scene.create("ball");
  o.setLocalScale({2, -3});
  o.add<CircleCollider>(0.5f);
  EXPECT_EQ(at({0, 1.45f}), Names{"ball"});
  EXPECT_EQ(at({1.45f, 0}), Names{"ball"});
  EXPECT_EQ(at({0, 1.55f}), Names{});
}

// Turned by 90 degrees, the 4 x 1 beam is 1 wide and 4 high, so 1.8 is inside upwards and outside
// sideways.
TEST_F(PhysicsShapes, RotatedStaticObjectRotatesItsCollider) {
  Object& o = scene.create("beam");
  o.setLocalRotation(90);
  o.add<BoxCollider>(Vec2{4, 1});
  EXPECT_EQ(at({0, 1.8f}), Names{"beam"});
  EXPECT_EQ(at({1.8f, 0}), Names{});
}

TEST_F(PhysicsShapes, ResizingAndMovingTheOffsetTakeEffectAtOnce) {
  Object& o = block("b", {0, 0}, {1, 1});
  auto* c = o.get<BoxCollider>();
  c->setSize({4, 1});
  EXPECT_EQ(at({1.8f, 0}), Names{"b"});
  c->setOffset({0, 10});
  EXPECT_EQ(at({0, 0}), Names{});
  EXPECT_EQ(at({1.8f, 10}), Names{"b"});
}

// ---- Queries -----------------------------------------------------------------------------------------

// A row of cells: solid, trigger, switched off, hidden, solid. Every query sees the first two kinds and
// never the last two.
struct PhysicsQueryRow : PhysicsFixture {
  // The cells touch: solid covers x from 0 to 1.6, trigger to 3.2, off to 4.8, hidden to 6.4 and
  // solid2 to 8. The numbers in the tests below follow from these edges.
  void SetUp() override {
    block("solid", {0.8f, 0.8f});
    block("trigger", {2.4f, 0.8f}, {1.6f, 1.6f}, true);
    block("off", {4.0f, 0.8f}).get<Collider>()->setEnabled(false);
    block("hidden", {5.6f, 0.8f}).hide();
    block("solid2", {7.2f, 0.8f});
  }
};

TEST_F(PhysicsQueryRow, EveryQuerySeesTriggersAndNeverSwitchedOffOrHiddenColliders) {
  EXPECT_EQ(at({2.4f, 0.8f}), Names{"trigger"});
  EXPECT_EQ(at({4.0f, 0.8f}), Names{});
  EXPECT_EQ(at({5.6f, 0.8f}), Names{});
  // The circle spans x = -0.3 to 6.7, so it just reaches solid2, whose edge is at 6.4, and passes
  // over the two cells that must not be found.
  EXPECT_EQ(names(physics().overlapCircle({3.2f, 0.8f}, 3.5f)), (Names{"solid", "solid2", "trigger"}));
  EXPECT_EQ(names(physics().overlapArea({0, 0}, {8, 1.6f})), (Names{"solid", "solid2", "trigger"}));
  std::vector<std::string> ray;
  // Names are gathered by hand here because names() sorts them, which would lose the order along
  // the ray.
  for (const RayHit& h : physics().raycast({-1, 0.8f}, {1, 0}, 10)) ray.push_back(h.collider->object().name);
  EXPECT_EQ(ray, (Names{"solid", "trigger", "solid2"}));
}

TEST_F(PhysicsQueryRow, SwitchingTakesEffectBeforeTheNextQuery) {
  Object& off = *scene.findAny("off");
  Object& hidden = *scene.findAny("hidden");
  off.get<Collider>()->setEnabled(true);
  hidden.show();
  EXPECT_EQ(at({4.0f, 0.8f}), Names{"off"});
  EXPECT_EQ(at({5.6f, 0.8f}), Names{"hidden"});
  scene.find("solid")->get<Collider>()->setEnabled(false);
  EXPECT_EQ(at({0.8f, 0.8f}), Names{});
  scene.find("trigger")->get<Collider>()->setTrigger(false);  // still found as a solid
  EXPECT_EQ(at({2.4f, 0.8f}), Names{"trigger"});
}

// The last argument of raycast is a length in world units and does not grow with the direction
// vector: from x = -1 the edges at 0, 1.6 and 6.4 lie 1, 2.6 and 7.4 away.
TEST_F(PhysicsQueryRow, RayHitsComeNearestFirstWithPointAndDistance) {
  auto hits = physics().raycast({-1, 0.8f}, {5, 0}, 10);  // the direction need not be unit length
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0].distance, 1.0f, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 0.0f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 2.6f, 1e-4f);
  EXPECT_NEAR(hits[2].point.x, 6.4f, 1e-4f);
  auto back = physics().raycast({9, 0.8f}, {-1, 0}, 10);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].collider->object().name, "solid2");
  EXPECT_EQ(back[2].collider->object().name, "solid");
}

TEST_F(PhysicsQueryRow, SegmentStartingInsideAColliderFindsItAtDistanceZero) {
  // Like the fence test: the segment runs from a neighbour's centre to the other neighbour's centre.
  auto hits = physics().raycast({0.8f, 0.8f}, {1, 0}, 6.4f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->object().name, "solid");
  EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[2].collider->object().name, "solid2");
}

// With no length there is no direction to normalise, so the result must be the plain point itself
// and not NaN. The last check shows that a switched-off cell stays unseen here too.
TEST_F(PhysicsQueryRow, ZeroLengthRayGivesTheCollidersAtThePoint) {
  auto hits = physics().raycast({2.4f, 0.8f}, {0, 0}, 0);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider->object().name, "trigger");
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, (Vec2{2.4f, 0.8f}));
  EXPECT_TRUE(physics().raycast({4.0f, 0.8f}, {1, 0}, 0).empty());
}

// Boxes are tested by their size, without the thin skin Box2D keeps around polygons.
TEST_F(PhysicsQueryRow, OverlapsFollowTheColliderSizeExactly) {
  struct Case {
    const char* what;
    Vec2 a, b;  // area corners; or a circle centre and (radius, -) when `circle`
    bool circle;
    Names found;
  };
  // The solid's top edge is at 1.6. A circle centred at 1.7 is 0.1 away, so the radii 0.095 and
  // 0.105 fall on either side of touching. The area starting at 1.605 would be found if the skin
  // counted.
  const Case cases[] = {
      {"circle clear of the edge", {0.8f, 1.7f}, {0.095f, 0}, true, {}},
      {"circle over the edge", {0.8f, 1.7f}, {0.105f, 0}, true, {"solid"}},
      {"circle inside", {0.8f, 0.8f}, {0.1f, 0}, true, {"solid"}},
      {"area just above", {0.2f, 1.605f}, {1.4f, 2}, false, {}},
      {"area dipping in", {0.2f, 1.59f}, {1.4f, 2}, false, {"solid"}},
      {"area given by other corners", {1.4f, 2}, {0.2f, 1.59f}, false, {"solid"}},
      {"a zero-width area finds what it crosses", {1.61f, 0.2f}, {1.61f, 1.4f}, false, {"trigger"}},
  };
  for (const Case& c : cases) {
    // For a circle only b.x is used, as its radius.
    auto found = c.circle ? physics().overlapCircle(c.a, c.b.x) : physics().overlapArea(c.a, c.b);
    EXPECT_EQ(names(found), c.found) << c.what;
  }
}

// No step is run: a moving body must be found by queries as soon as it is created.
TEST_F(PhysicsQueries, QueriesSeeMovingBodiesAndCircleColliders) {
  Object& ball = scene.create("ball");
  ball.setPosition(Vec2{10, 10});
  ball.add<CircleCollider>(0.5f);
  ball.add<RigidBody>().gravityScale = 0;
  EXPECT_EQ(at({10.4f, 10}), Names{"ball"});
  // The centres are 1 apart, so the query circle needs a radius above 0.5 to touch the ball.
  EXPECT_EQ(names(physics().overlapCircle({11, 10}, 0.55f)), Names{"ball"});
  EXPECT_EQ(names(physics().overlapCircle({11, 10}, 0.45f)), Names{});
  EXPECT_EQ(names(physics().overlapArea({10.45f, 9}, {12, 11})), Names{"ball"});
  auto hits = physics().raycast({10, 0}, {0, 1}, 20);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4f);
}

TEST_F(PhysicsQueries, BadInputIsReportedAndFindsNothing) {
  // The block lies at the queried points, so the empty results come from rejecting the input and
  // not from an empty world.
  block("b", {0, 0});
  float nan = std::nanf("");
  EXPECT_TRUE(physics().overlapPoint({nan, 0}).empty());
  EXPECT_TRUE(physics().overlapCircle({0, 0}, nan).empty());
  EXPECT_TRUE(physics().raycast({0, 0}, {1, 0}, INFINITY).empty());
  EXPECT_EQ(physics().overlapCircle({0, 0}, -1).size(), 1u) << "a negative radius is a point";
}
}  // namespace
