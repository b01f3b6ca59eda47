// Zombies on the game's own template: the decision cycle and its distances, walking, jumping at
// blocks, floating in water, sword blows, the growl and the hurt sound, and the controller's count
// of living zombies. Physics decides the climbs and the throws, so those run in real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Animator.hpp"
#include "engine/random.hpp"
#include "living/Tnt.hpp"
#include "living/deleteArea.hpp"
#include "living/zombie.hpp"
#include "tests/player/contacts_fixture.hpp"

using namespace contacts_test;

namespace {

constexpr float kNoStep = 0.001f;  // a frame too short for a physics step: positions stay exact

/// Reads the controller's count as its object is destroyed.
class CountAtTeardown : public Component {
public:
  CountAtTeardown(display* d, int* out) : d_(d), out_(out) {}
  const char* className() const override { return "CountAtTeardown"; }
  void detached() override { *out_ = d_->zombiesCount; }

private:
  display* d_;
  int* out_;
};

/// The character's world with one zombie from the game's template.
struct ZombieWorld : ContactWorld {
  Object* zo = nullptr;
  zombie* z = nullptr;

  explicit ZombieWorld(bool floor = true) : ContactWorld(floor) {}

  /// Builds the world and lets the character settle on the floor.
  void start(bool sound = true) {
    w.sound = sound;
    build();
    h().frames(20);
  }
  /// A zombie at `offset` from the character, shown; its first decision comes with the next frame.
  zombie& spawn(Vec2 offset) {
    zo = &place("zombie1", 0, 0);
    zo->setPosition(at() + offset);
    z = zo->get<zombie>();
    return *z;
  }
  RigidBody& body() { return *zo->get<RigidBody>(); }
  Collider& sensor() { return *zo->getAll<Collider>().at(1); }
  std::string clip() { return zo->get<Animator>()->current(); }
  /// The zombie sounds (entries 14 and 15) played on its own channel.
  int zombieSounds() {
    int n = 0;
    int ch = zo->get<AudioSource>()->channel();
    for (const PlayedSound& p : h().audio().played())
      if (p.channel == ch && (p.clip == d().soundClips.at(14) || p.clip == d().soundClips.at(15))) ++n;
    return n;
  }
};

// ---- deciding ---------------------------------------------------------------------------------------------

struct DecisionCase {
  const char* name;
  Vec2 playerFromZombie;
  bool chases;
  int dir;  // when chasing
};
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class ZombieDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(ZombieDecision, ChasesOnlyStrictlyNearerThanEightInThePlane) {
  const DecisionCase& c = GetParam();
  ZombieWorld zw;
  zw.start();
  zombie& z = zw.spawn(Vec2{0, 0} - c.playerFromZombie);
  zw.h().frames(1, kNoStep);  // the first decision, before the zombie's first frame

  EXPECT_EQ(z.go, c.chases);
  EXPECT_EQ(zw.sensor().enabled(), c.chases);
  EXPECT_EQ(zw.clip(), c.chases ? "walk" : "stay");
  if (c.chases) {
    EXPECT_EQ(z.dir, c.dir);
    // The art faces left: facing right is a negative horizontal scale of the same size.
    EXPECT_FLOAT_EQ(zw.zo->localScale().x, -float(c.dir) * 0.55f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zombie, ZombieDecision,
    ::testing::Values(DecisionCase{"leftAt7_99", {-7.99f, 0}, true, -1},
                      DecisionCase{"rightAt7_99", {7.99f, 0}, true, +1},
                      DecisionCase{"exactlyEight", {-8, 0}, false, 0},
                      DecisionCase{"exactlyAboveGoesRight", {0, 5}, true, +1},
                      DecisionCase{"diagonalBeyondEight", {-6, 6}, false, 0},
                      DecisionCase{"farAway", {30, 0}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZombieDecision, IsRetakenEveryOneToThreeSecondsAndTheDirectionOnlyThen) {
  ZombieWorld zw;
  zw.start();
  zombie& z = zw.spawn({4, 0});  // the player is to its left
  zw.h().frames(1, kNoStep);
  ASSERT_TRUE(z.go);
  ASSERT_EQ(z.dir, -1);

  // The player jumps to its right: the zombie keeps its way until the next decision.
  zw.character().setPosition(zw.zo->position().xy() + Vec2{3, 0});
  zw.h().frames(1, kNoStep);
  EXPECT_EQ(z.dir, -1);
  float waited = 0;
  while (z.dir == -1 && waited < 3.2f) {
    zw.character().setPosition(zw.zo->position().xy() + Vec2{3, 0});
    zw.h().frames(1, 0.02f);
    waited += 0.02f;
  }
  EXPECT_EQ(z.dir, +1);
  EXPECT_GE(waited, 0.98f);
  EXPECT_LE(waited, 3.05f);

  // Walked out of reach, it stands at the next decision and its sensor goes off.
  zw.character().setPosition(zw.zo->position().xy() + Vec2{20, 0});
  zw.h().seconds(3.1f, 0.02f);
  EXPECT_FALSE(z.go);
  EXPECT_FALSE(zw.sensor().enabled());
}

// ---- walking, jumping, water ------------------------------------------------------------------------------

TEST(ZombieWalk, AChaserWalksAtTwoAndAHalfAndAStanderIsLeftToPhysics) {
  ZombieWorld zw;
  zw.start();
  zombie& z = zw.spawn({5, 0});
  zw.h().frames(10, 0.02f);
  ASSERT_TRUE(z.go);
  EXPECT_FLOAT_EQ(zw.body().velocity().x, -2.5f);

  // Standing, a velocity that physics (or a test) gives it is kept.
  z.go = false;
  zw.body().setVelocity({1, 0});
  zw.h().frames(1, kNoStep);
  EXPECT_FLOAT_EQ(zw.body().velocity().x, 1);
}

TEST(ZombieJump, AChaserClimbsAOneBlockStepAndAStanderNeverJumps) {
  ZombieWorld zw;
  zw.start();
  zw.place("stone", 4, 1);  // a one-block step between the zombie and the player
  zw.spawn({0, 0});
  zw.zo->setPosition(Vec2{7.7f, standingY(0)});  // at the step's foot, 7.7 from the player
  // Far away at first: it stands at the step's foot and never jumps.
  zw.character().setPosition(Vec2{-40, standingY(0)});
  zw.s().object().get<RigidBody>()->setGravityScale(0);
  zw.h().seconds(2, 0.02f);
  EXPECT_FALSE(zw.z->go);
  EXPECT_TRUE(zw.z->canJump);
  EXPECT_NEAR(zw.zo->position().y, standingY(0), 0.05f);

  // The player comes back within reach on the far side of the step: the zombie climbs over it.
  zw.character().setPosition(Vec2{0, standingY(0)});
  zw.s().object().get<RigidBody>()->setGravityScale(1);
  bool climbed = runUntil(zw.h(), [&] { return zw.zo->position().x < 4 * kCell - 1.4f; }, 600);
  ASSERT_TRUE(climbed) << "stuck at x " << zw.zo->position().x;
  EXPECT_TRUE(zw.z->go);
}

TEST(ZombieJump, AWallGivesOneJumpPerEightTenthsOfASecond) {
  ZombieWorld zw;
  zw.start();
  // A wall two blocks high that it cannot clear; the player behind it.
  for (int row = 1; row <= 3; ++row) zw.place("stone", 3, row);
  zw.spawn({3 * kCell + 1.4f, 0});
  zw.zo->setPosition(Vec2{3 * kCell + 1.3f, standingY(0)});
  zw.character().setPosition(Vec2{0, standingY(0)});

  ASSERT_TRUE(runUntil(zw.h(), [&] { return !zw.z->canJump; }, 200));
  int jumps = 1;
  bool could = false;
  for (float t = 0; t < 2.0f; t += 0.02f) {
    zw.h().frames(1, 0.02f);
    if (could && !zw.z->canJump) ++jumps;
    could = zw.z->canJump;
  }
  EXPECT_EQ(jumps, 3) << "jumps at 0, 0.8 and 1.6 s";
}

// A chasing zombie meets a wall between it and the player. Pressed into the wall at 2.5 a second, it
// must still slide down its side: it clears a one-block step with one jump, and at a higher wall it lands
// after every jump and jumps again after its cool-down, never hanging on the wall's side.
struct WallCase {
  const char* name;
  int height;  // blocks
  bool clears;
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class ZombieAtAWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(ZombieAtAWall, ClearsAStepWithOneJumpAndNeverHangsOnAHigherWall) {
  const WallCase& c = GetParam();
  ZombieWorld zw;
  zw.start();
  constexpr int kWallColumn = 3;
  for (int row = 1; row <= c.height; ++row) zw.place("stone", kWallColumn, row);
  const float wallLeft = kWallColumn * kCell - kCell / 2, wallRight = wallLeft + kCell;
  zw.spawn({0, 0});
  zw.zo->setPosition(Vec2{wallRight + 1.05f, standingY(0)});  // its sensor just short of the wall
  zw.character().setPosition(Vec2{0, standingY(0)});

  const float dt = 0.02f;
  int jumps = 0;
  bool could = true;
  float t = 0, leftGround = -1, longestFlight = 0, clearedAt = -1;
  int landings = 0;
  for (; t < 10 && clearedAt < 0; t += dt) {
    zw.h().frames(1, dt);
    if (could && !zw.z->canJump) ++jumps;
    could = zw.z->canJump;
    Vec2 p = zw.zo->position().xy();
    bool onGround = std::fabs(p.y - standingY(0)) < 0.05f || std::fabs(p.y - standingY(c.height)) < 0.05f;
    if (!onGround && leftGround < 0) leftGround = t;
    if (onGround && leftGround >= 0) {
      longestFlight = std::max(longestFlight, t - leftGround);
      leftGround = -1;
      ++landings;
    }
    if (p.x < wallLeft - 0.45f) clearedAt = t;  // its whole body past the wall's far side
  }
  if (leftGround >= 0) longestFlight = std::max(longestFlight, t - leftGround);
  RecordProperty("longestFlight", std::to_string(longestFlight));
  RecordProperty("clearedAt", std::to_string(clearedAt));
  RecordProperty("jumps", jumps);

  if (c.clears) {
    EXPECT_GE(clearedAt, 0) << "stuck at x " << zw.zo->position().x << ", y " << zw.zo->position().y;
    EXPECT_EQ(jumps, 1) << "cleared after " << clearedAt << " s";
  } else {
    EXPECT_LT(clearedAt, 0);
    EXPECT_LT(longestFlight, 1.0f) << "off the ground so long, it hangs on the wall";
    EXPECT_GE(landings, 8) << "after " << jumps << " jumps";
    EXPECT_GE(jumps, 8) << "it jumps again after each cool-down";
  }
}

INSTANTIATE_TEST_SUITE_P(Zombie, ZombieAtAWall,
                         ::testing::Values(WallCase{"oneBlockStep", 1, true}, WallCase{"twoBlockWall", 2, false},
                                           WallCase{"threeBlockWall", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WaterCase {
  const char* name;
  float playerDistance;  // chasing within 8, standing beyond
};
void PrintTo(const WaterCase& c, std::ostream* os) { *os << c.name; }

class ZombieInWater : public ::testing::TestWithParam<WaterCase> {};

TEST_P(ZombieInWater, RisesAtTwoWhetherItChasesOrStands) {
  ZombieWorld zw;
  zw.start();
  for (int row = 2; row <= 5; ++row) zw.place("water", 8, row);
  zw.spawn({0, 0});
  zw.zo->setPosition(Vec2{8 * kCell, 3 * kCell});
  zw.character().setPosition(Vec2{8 * kCell - GetParam().playerDistance, standingY(0)});
  zw.h().frames(10, 0.02f);
  EXPECT_EQ(zw.z->go, GetParam().playerDistance < 8);
  EXPECT_FLOAT_EQ(zw.body().velocity().y, 2);
  float y = zw.zo->position().y;
  zw.h().frames(10, 0.02f);
  EXPECT_GT(zw.zo->position().y, y + 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Zombie, ZombieInWater,
                         ::testing::Values(WaterCase{"chasing", 5}, WaterCase{"standing", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- blows -----------------------------------------------------------------------------------------------

struct BlowSeries {
  const char* name;
  float blow;
  std::vector<float> healthAfter;  // after each blow but the killing one
};
void PrintTo(const BlowSeries& c, std::ostream* os) { *os << c.name; }

class ZombieBlows : public ::testing::TestWithParam<BlowSeries> {};

TEST_P(ZombieBlows, FromFullHealthTheLastBlowRemovesItAndTheCountFollows) {
  const BlowSeries& c = GetParam();
  ZombieWorld zw;
  zw.start();
  zw.spawn({20, 0});
  zw.d().zombiesCount = 3;
  zw.h().frames(1);
  ObjectRef ref(zw.zo);
  for (float expected : c.healthAfter) {
    zw.z->minusHealthWithBounce(c.blow, zw.at());
    zw.h().frames(10, 0.02f);
    ASSERT_TRUE(ref.get());
    EXPECT_FLOAT_EQ(zw.z->health, expected);
  }
  zw.z->minusHealthWithBounce(c.blow, zw.at());
  zw.h().frames(1);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(zw.d().zombiesCount, 2);
  EXPECT_EQ(zw.d().blocksFolder->childCount(), 0) << "a dead zombie drops nothing";
}

INSTANTIATE_TEST_SUITE_P(Zombie, ZombieBlows,
                         ::testing::Values(BlowSeries{"stoneSwordTwoBlows", 70, {30}},
                                           BlowSeries{"woodSwordFourBlows", 30, {70, 40, 10}},
                                           BlowSeries{"exactlyToZeroKills", 50, {50}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
  const char* name;
  float fromX;  // the attacker's x relative to the zombie
  int thrown;   // sign of the throw along x; 0 for none
};
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class ZombieKnockBack : public ::testing::TestWithParam<PushCase> {};

TEST_P(ZombieKnockBack, OneStepOfForceAwayFromTheAttackerWithoutSteering) {
  const PushCase& c = GetParam();
  ZombieWorld zw(false);
  zw.start();
  zw.s().object().get<RigidBody>()->setGravityScale(0);
  zw.spawn({4, 0});
  zw.body().setGravityScale(0);  // in the air: only the blow moves it
  zw.h().frames(1, kNoStep);
  ASSERT_TRUE(zw.z->go);  // chasing to the left at 2.5
  zw.h().frames(1, 0.02f);

  Vec2 me = zw.zo->position().xy();
  zw.z->minusHealthWithBounce(30, me + Vec2{c.fromX, 0});
  EXPECT_TRUE(zw.z->udaren);
  float before = zw.body().velocity().x;
  zw.h().frames(1, 0.02f);  // the push acts through one step
  float after = zw.body().velocity().x;
  if (c.thrown == 0) {
    EXPECT_FLOAT_EQ(after, before);
  } else {
    EXPECT_NEAR(after - before, float(c.thrown) * 800 * 0.02f / zw.body().mass, 0.5f);
  }
  zw.h().frames(2, 0.02f);
  EXPECT_FLOAT_EQ(zw.body().velocity().x, after) << "no steering while struck";
  zw.h().frames(4, 0.02f);
  EXPECT_FALSE(zw.z->udaren);
  EXPECT_FLOAT_EQ(zw.body().velocity().x, -2.5f) << "then it walks its way again";
  EXPECT_FLOAT_EQ(zw.z->health, 70);
  EXPECT_EQ(zw.zombieSounds(), 1) << "the hurt sound, also for a blow from its own position";
}

INSTANTIATE_TEST_SUITE_P(Zombie, ZombieKnockBack,
                         ::testing::Values(PushCase{"fromTheLeft", -1, +1}, PushCase{"fromTheRight", 1, -1},
                                           PushCase{"fromItsOwnPosition", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZombieBlows, QuickBlowsClearTheSpellATenthAfterTheFirst) {
  ZombieWorld zw;
  zw.start();
  zw.spawn({20, 0});
  zw.h().frames(1);
  zw.z->minusHealthWithBounce(10, zw.at());
  zw.h().frames(3, 0.02f);
  zw.z->minusHealthWithBounce(10, zw.at());
  zw.h().frames(3, 0.02f);  // 0.12 s after the first blow, 0.06 s after the second
  EXPECT_FALSE(zw.z->udaren);
}

// ---- sounds ----------------------------------------------------------------------------------------------

struct GrowlCase {
  const char* name;
  float startDistance;  // from the player at the first decision
  float keptDistance;   // where the player stays after it
  bool sound;
  int growls;  // in the first 3.05 s
};
void PrintTo(const GrowlCase& c, std::ostream* os) { *os << c.name; }

class ZombieGrowl : public ::testing::TestWithParam<GrowlCase> {};

TEST_P(ZombieGrowl, AChaserGrowlsWhenThePlayerIsStillWithinThirteenAndOnlyWithSoundOn) {
  const GrowlCase& c = GetParam();
  ZombieWorld zw;
  zw.start(c.sound);
  zw.s().object().get<RigidBody>()->setGravityScale(0);
  zw.spawn({c.startDistance, 0});
  zw.h().frames(1, kNoStep);
  ASSERT_EQ(zw.z->go, c.startDistance < 8);
  for (float t = 0; t < 3.05f; t += 0.02f) {
    zw.character().setPosition(zw.zo->position().xy() + Vec2{c.keptDistance, 0});
    zw.h().frames(1, 0.02f);
  }
  EXPECT_EQ(zw.zombieSounds(), c.growls);
}

INSTANTIATE_TEST_SUITE_P(
    Zombie, ZombieGrowl,
    ::testing::Values(GrowlCase{"stillNear", 5, 12.9f, true, 1}, GrowlCase{"exactlyThirteen", 5, 13, true, 0},
                      GrowlCase{"walkedAway", 5, 20, true, 0}, GrowlCase{"standingNever", 9, 9, true, 0},
                      GrowlCase{"soundOffSilencesTheGrowl", 5, 12.9f, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZombieSound, TheHurtSoundObeysTheSoundSetting) {
  ZombieWorld zw;
  zw.start(false);
  zw.spawn({20, 0});
  zw.h().frames(1);
  zw.z->minusHealthWithBounce(30, zw.at());
  zw.h().frames(2);
  EXPECT_FLOAT_EQ(zw.z->health, 70);
  EXPECT_EQ(zw.zombieSounds(), 0);
}

// ---- the count of living zombies ----------------------------------------------------------------------

TEST(ZombieCount, FollowsZombiesRemovedByAnyMeansAndNeverGoesBelowZero) {
  ZombieWorld zw;
  zw.start();
  zw.d().zombiesCount = 2;
  std::vector<ObjectRef> zombies;
  for (int i = 0; i < 3; ++i) {
    zw.spawn({20.0f + float(i) * 3, 0});
    zombies.emplace_back(zw.zo);
  }
  zw.h().frames(2);

  // Taken away the way a blast or the kill zone takes blocks: no blow at all.
  zw.h().scene().remove(*zombies[0]);
  zw.h().frames(1);
  EXPECT_EQ(zw.d().zombiesCount, 1);
  zw.h().scene().remove(*zombies[1]);
  zw.h().scene().remove(*zombies[2]);
  zw.h().frames(1);
  EXPECT_EQ(zw.d().zombiesCount, 0);
}

TEST(ZombieCount, ALitTntTakesTheZombiesInRangeAndTheCountFollows) {
  ZombieWorld zw;
  zw.start();
  Object& tnt = zw.place("tnt", -4, 1);
  zw.spawn({0, 0});
  zw.zo->setPosition(Vec2{-4 * kCell + 1.5f, standingY(0)});
  ObjectRef near = zw.zo;
  zw.spawn({0, 0});
  zw.zo->setPosition(Vec2{-4 * kCell - 4.5f, standingY(0)});  // out of the blast's reach
  ObjectRef far = zw.zo;
  zw.d().zombiesCount = 2;
  zw.character().setPosition(Vec2{5 * kCell, standingY(0)});  // chased by neither
  zw.h().frames(2);

  tnt.get<Tnt>()->Explode();
  ASSERT_TRUE(runUntil(zw.h(), [&] { return !near; }, 200));
  EXPECT_TRUE(far);
  EXPECT_EQ(zw.d().zombiesCount, 1);
}

TEST(ZombieCount, TheKillZoneTakesAFallingZombieAndTheCountFollows) {
  ZombieWorld zw(false);
  zw.start();
  zw.s().object().get<RigidBody>()->setGravityScale(0);
  Object& killZone = zw.h().scene().create("DeleteChecker");
  killZone.setLocalPosition({0, -20, 0});
  killZone.add<BoxCollider>(Vec2{200, 10}, Vec2{0, 0}, true);
  killZone.add<deleteArea>();
  zw.spawn({30, 0});
  ObjectRef falling = zw.zo;
  zw.d().zombiesCount = 1;
  ASSERT_TRUE(runUntil(zw.h(), [&] { return !falling; }, 300));
  EXPECT_EQ(zw.d().zombiesCount, 0);
  EXPECT_TRUE(zw.s().live) << "the character, far above, is untouched";
}

TEST(ZombieCount, ANightAfterAllZombiesWereBlownAwayBringsNewOnes) {
  ZombieWorld zw;
  zw.start();
  Random::seed(7);
  for (int night = 0; night < 2; ++night) zw.d().nightfall();
  zw.h().frames(2);
  ASSERT_EQ(zw.d().zombiesCount, 10) << "two nights fill the world up to the limit";
  // Every zombie in the world goes at once, as in one great blast.
  for (ObjectId id : zw.d().blocksFolder->childIds()) zw.h().scene().remove(id);
  zw.h().frames(1);
  EXPECT_EQ(zw.d().zombiesCount, 0);
  zw.d().nightfall();
  zw.h().frames(1);
  EXPECT_GE(zw.d().zombiesCount, 6) << "the night still brings zombies";
}

TEST(ZombieCount, LeavingTheSceneKeepsTheCount) {
  ZombieWorld zw;
  zw.start();
  zw.d().zombiesCount = 3;
  for (int i = 0; i < 3; ++i) zw.spawn({20.0f + float(i) * 3, 0});
  zw.h().frames(2);
  // The camera goes last when the scene is torn down: what the count is then is what it was left at.
  int atTeardown = -1;
  zw.d().object().add<CountAtTeardown>(&zw.d(), &atTeardown);
  zw.h().build([](Scene&) {}, "Next");
  EXPECT_EQ(atTeardown, 3);
}

}  // namespace
