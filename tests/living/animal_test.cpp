// Farm animals in real physics runs: wandering with its sound, floating, eggs, births, growing up, and
// the thrown egg that breaks on a block.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Animator.hpp"
#include "engine/random.hpp"
#include "living/animal.hpp"
#include "living/egg.hpp"
#include "tests/living/living_fixture.hpp"

using namespace living_test;

namespace {

// Puts animals and eggs into a walled world and lets game time run until something happens, then
// checks when, where and how it happened. Each test builds the world, pens it in, creates its
// object hidden, sets it up and only then shows it. Waits end on a condition or on a limit
// slightly past the longest time allowed, so an event that never comes fails the next check
// instead of hanging. Where chance decides, the draws are scripted or the generator is seeded.
constexpr int kEggItem = 15;
/// Where an animal created on row 1 stands: on the floor, its 1.0 u body clear of it.
constexpr float kAnimalY = kCell / 2 + 0.55f;

// Zero counts as positive, so the result is either -1 or 1 and can be compared with an animal's
// dir.
float sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// ---- the three kinds --------------------------------------------------------------------------------

struct KindCase {
  const char* name;
  const char* walkTrigger;
  // An entry of the display's sound table, the one whose clip must play when the walk ends.
  int sound;
  bool small;  // the kind has a young form
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class AnimalKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(AnimalKinds, WalksAtOnceThenStandsWithItsSoundWhenThePlayerIsNear) {
  const KindCase& c = GetParam();
  LivingWorld w;
  w.build();
  // The pen adds walls and more floor to the world made by build(), so it comes second. Without it
  // a wandering animal could walk off the floor.
  w.pen();
  Object& o = w.spawn(c.name, {4 * kCell, kAnimalY});
  o.show();
  FarmAnimal& a = *o.get<FarmAnimal>();
  EXPECT_EQ(std::string(a.className()), c.name);

  // Walking from its creation, facing its way (the pictures face left: negative scale faces right).
  EXPECT_TRUE(a.go);
  EXPECT_EQ(a.anim->current(), c.walkTrigger);
  // The scale's sign is the opposite of dir: an animal with dir 1 has an x scale of -10.
  EXPECT_EQ(sign(o.localScale().x), float(-a.dir));
  EXPECT_FLOAT_EQ(std::fabs(o.localScale().x), 10);

  w.h().frames(10);  // settled on the floor
  float x0 = o.position().x;
  double t0 = Time::time();
  // Steps of 1/60 s instead of the default 0.1 s, because the speed below is divided by this time
  // and a late stop would lower it.
  double end = w.runFor(3.5, [&] { return !a.go; }, 1.0f / 60);
  ASSERT_FALSE(a.go) << "a walk lasts at most 3 s";
  // At up to 2 units a second: the floor's friction takes a little between frames.
  float speed = std::fabs(o.position().x - x0) / float(end - t0);
  EXPECT_GT(speed, 0.8f * FarmAnimal::kSpeed);
  EXPECT_LT(speed, 1.02f * FarmAnimal::kSpeed);
  EXPECT_EQ(sign(o.position().x - x0), float(a.dir));

  // Standing, with the sound of the walk's end on its own channel (the player stands within 13).
  EXPECT_EQ(a.anim->current(), "stay");
  EXPECT_EQ(w.plays(*a.aSource, c.sound), 1);
  w.runFor(10.5, [&] { return a.go; });
  ASSERT_TRUE(a.go) << "a stand lasts at most 10 s";
  EXPECT_NEAR(o.get<RigidBody>()->velocity().x, 0, 0.01f) << "it came to a stand";
  // This count takes any clip on the channel, so 1 means that only the sound from the walk's end
  // has been played.
  EXPECT_EQ(w.plays(*a.aSource), 1) << "the end of a stand is silent";
}

INSTANTIATE_TEST_SUITE_P(Living, AnimalKinds,
                         ::testing::Values(KindCase{"chicken", "walk", 10, false}, KindCase{"pig", "run", 16, true},
                                           KindCase{"sheep", "run", 17, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the sound of a walk's end ----------------------------------------------------------------------

struct HearingCase {
  const char* name;
  // The two distances used, 12.8 and 13.2, lie just inside and just outside the hearing range of
  // 13.
  float distance;
  bool soundOn;
  int plays;
};
void PrintTo(const HearingCase& c, std::ostream* os) { *os << c.name; }

class AnimalHearing : public ::testing::TestWithParam<HearingCase> {};

TEST_P(AnimalHearing, OnlyANearPlayerWithSoundOnHearsIt) {
  const HearingCase& c = GetParam();
  LivingWorld w;
  w.build();
  w.pen();
  w.d().globalSound = c.soundOn;
  Object& o = w.spawn("pig", {4 * kCell, kAnimalY});
  o.show();
  FarmAnimal& a = *o.get<FarmAnimal>();
  // The player hangs still at the distance, wherever the pig walks.
  RigidBody& body = *w.character().get<RigidBody>();
  // Kinematic and without velocity, so that gravity does not pull the player away between two
  // placements.
  body.setKinematic(true);
  body.setVelocity({0, 0});
  // Doubles as the condition of the wait, so the player is put back before every frame. Being
  // straight above the pig, the player stays almost equally far when the pig takes a small step s
  // sideways: the distance becomes the root of 12.8² + s².
  auto keepDistance = [&] {
    w.character().setPosition(o.position().xy() + Vec2(0, c.distance));
    return !a.go;
  };
  w.runFor(3.5, keepDistance, 1.0f / 60);
  ASSERT_FALSE(a.go);
  EXPECT_EQ(w.plays(*a.aSource), c.plays);
}

INSTANTIATE_TEST_SUITE_P(Living, AnimalHearing,
                         ::testing::Values(HearingCase{"Near", 12.8f, true, 1}, HearingCase{"Far", 13.2f, true, 0},
                                           HearingCase{"NearWithSoundOff", 12.8f, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- water ------------------------------------------------------------------------------------------

TEST(Animal, RisesInWaterAndKeepsWalking) {
  LivingWorld w;
  w.build();
  w.pen();
  // Water fills rows 1 to 4 between the walls, so the sheep starts at the bottom, under water.
  for (int column = -3; column <= 11; ++column)
    for (int row = 1; row <= 4; ++row) w.place("water", column, row);
  Object& o = w.spawn("sheep", {4 * kCell, kAnimalY});
  o.show();
  Vec2 start = o.position().xy();
  w.h().seconds(0.5f);
  Vec2 moved = o.position().xy() - start;
  // Over half a second these bounds mean a rise of more than 0.6 and less than 1.025 units.
  EXPECT_GT(moved.y / 0.5f, 1.2f) << "it rises steadily, at up to 2 units a second";
  EXPECT_LT(moved.y / 0.5f, 2.05f);
  EXPECT_NEAR(std::fabs(moved.x), 0.5f * FarmAnimal::kSpeed, 0.1f) << "walking on as it rises";
  // It floats at the surface and never sinks back to the floor while the water holds it.
  float lowest = o.position().y;
  for (int i = 0; i < 600; ++i) {
    w.h().frames(1);
    lowest = std::min(lowest, o.position().y);
  }
  // The lowest height seen in all 600 frames counts, so a single dip back towards the floor fails,
  // even if the sheep rises again.
  EXPECT_GT(lowest, start.y + 0.5f);
}

// ---- eggs -------------------------------------------------------------------------------------------

TEST(Chicken, LaysAnEggThatNeverHatchesWithin80To500Seconds) {
  LivingWorld w;
  w.build();
  w.pen();
  Object& hen = w.spawn("chicken", {4 * kCell, kAnimalY});
  hen.show();
  double t0 = Time::time();
  double laid = w.runFor(501, [&] { return !w.named("eggItem(Clone)").empty(); });
  std::vector<Object*> eggs = w.named("eggItem(Clone)");
  // ASSERT, because eggs[0] is read below; it also fails if the wait ran out with no egg laid.
  ASSERT_EQ(eggs.size(), 1u);
  // The wait moves in steps of 0.1 s, so the measured time may be off by one step; the later time
  // limits allow the same.
  EXPECT_GE(laid - t0, 80 - 0.1);
  EXPECT_LE(laid - t0, 500 + 0.1);
  Object& e = *eggs[0];
  EXPECT_LT((e.position().xy() - hen.position().xy()).length(), 0.3f) << "laid where the hen stands";
  EXPECT_EQ(e.parent(), nullptr) << "an item, outside the world container";
  // This flag tells the two kinds of egg apart: a laid one has it off and survives lying on the
  // floor, while the throwing tests turn it on.
  EXPECT_FALSE(e.get<egg>()->razbijanje);
  w.h().seconds(2);
  EXPECT_EQ(w.named("eggItem(Clone)").size(), 1u) << "lying on the floor, it stays whole";
  EXPECT_EQ(w.named("chicken(Clone)").size(), 1u);
}

struct ThrowCase {
  const char* name;
  int draw;         // the hatching draw: 1 hatches
  Vec2 launch;      // the egg's velocity when shown
  float breaksAtX;  // where it meets its block
};
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class ThrownEgg : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(ThrownEgg, BreaksOnItsFirstBlockAndHatchesOnADrawOf1) {
  const ThrowCase& c = GetParam();
  LivingWorld w;
  w.build();
  w.pen();
  for (int row = 1; row <= 4; ++row) w.place("stone", 6, row);  // a wall
  Object& e = w.h().scene().instantiate(*w.d().items.at(kEggItem), Vec2{2 * kCell, 3 * kCell});
  // Flag and velocity are set while the egg is still hidden, so it is ready to break from its
  // first frame.
  e.get<egg>()->razbijanje = true;
  e.get<RigidBody>()->setVelocity(c.launch);
  // The reference turns false once the egg is removed, which is how its breaking is noticed; a
  // plain pointer would be left dangling.
  ObjectRef thrown = &e;
  // The one draw of its flight is the hatching draw, where it breaks.
  test_draws::ScriptedRandom draws{{test_draws::whole(0, 1, c.draw)}};
  e.show();
  Vec2 last = e.position().xy();
  ASSERT_TRUE(runUntil(w.h(), [&] {
    // The position is noted only while the egg exists, so after the break `last` holds the final
    // place it was seen, to compare with the block and the chick.
    if (thrown) last = thrown->position().xy();
    return !thrown;
  }));
  EXPECT_NEAR(last.x, c.breaksAtX, 0.5f);
  std::vector<Object*> chicks = w.named("chicken(Clone)");
  // The draw is also the number of chicks: 1 for a hatched egg, 0 for an empty one.
  ASSERT_EQ(chicks.size(), size_t(c.draw));
  if (c.draw == 1) {
    EXPECT_LT((chicks[0]->position().xy() - last).length(), 0.5f) << "hatched where the egg broke";
    EXPECT_EQ(chicks[0]->parent(), w.d().blocksFolder.get());
    EXPECT_TRUE(chicks[0]->shown());
    EXPECT_TRUE(chicks[0]->get<FarmAnimal>()->go) << "a hatched chicken wanders at once";
  }
}

INSTANTIATE_TEST_SUITE_P(Living, ThrownEgg,
                         ::testing::Values(ThrowCase{"DroppedOnTheFloorHatches", 1, {0, 0}, 2 * kCell},
                                           ThrowCase{"DroppedOnTheFloorBreaksEmpty", 0, {0, 0}, 2 * kCell},
                                           ThrowCase{"ThrownAgainstAWallHatches", 1, {12, 2}, 6 * kCell - 1.15f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Egg, StaysWholeOnWhatIsNoBlockUntilItReachesOne) {
  LivingWorld w;
  w.build();
  w.pen();
  Object& shelf = w.h().scene().create("shelf");  // solid, but no "block"
  shelf.setLocalPosition({2 * kCell, 2 * kCell, 0});
  // A thin plate between the egg's start at 3 cells and the floor at 0, so the egg must land on it
  // first.
  shelf.add<BoxCollider>(Vec2{kCell, 0.2f});
  Object& e = w.h().scene().instantiate(*w.d().items.at(kEggItem), Vec2{2 * kCell, 3 * kCell});
  e.get<egg>()->razbijanje = true;
  e.show();
  ObjectRef thrown = &e;
  w.h().seconds(1.5f);
  ASSERT_TRUE(thrown) << "the shelf is no block";
  // Touching the shelf must not use up the flag, or the egg would lie whole on the floor
  // afterwards.
  EXPECT_TRUE(thrown->get<egg>()->razbijanje);
  w.h().scene().remove(shelf);
  EXPECT_TRUE(runUntil(w.h(), [&] { return !thrown; })) << "it breaks on the floor below";
}

// ---- young ones -------------------------------------------------------------------------------------

TEST(Animal, AYoungOneGrowsUpAfter100To150SecondsFacingItsWay) {
  // Growing up takes a random time, so three seeds are tried, each in a fresh world.
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    LivingWorld w;
    w.build();
    w.pen();
    // Seeded after the world is built and before the pig is created, so the pig's draws do not
    // depend on those of the setup.
    Random::seed(seed);
    Object& o = w.spawn("pig", {4 * kCell, kAnimalY});
    o.setLocalScale({FarmAnimal::kYoungScale, FarmAnimal::kYoungScale});
    FarmAnimal& a = *o.get<FarmAnimal>();
    // Size and flag are both set before show(), so the pig is already a young one when it first
    // appears.
    a.small = true;
    o.show();
    EXPECT_FLOAT_EQ(std::fabs(o.localScale().x), 6) << "a young one keeps its size as it turns";
    double t0 = Time::time();
    // At most 151 s of waiting for a time that may reach 150 s.
    double grown = w.runFor(151, [&] { return !a.small; });
    ASSERT_FALSE(a.small);
    EXPECT_GE(grown - t0, 100 - 0.1);
    EXPECT_LE(grown - t0, 150 + 0.1);
    EXPECT_FLOAT_EQ(o.localScale().y, 10);
    // Compared with the dir it has now, because the pig may have turned many times while it was
    // growing.
    EXPECT_FLOAT_EQ(o.localScale().x, -10.0f * float(a.dir)) << "full size, the same facing";
  }
}

struct BirthCase {
  const char* name;
  int creationDraw;  // an adult's draw when it is created: 0 breeds
  bool born;
};
void PrintTo(const BirthCase& c, std::ostream* os) { *os << c.name; }

class Breeding : public ::testing::TestWithParam<BirthCase> {};

TEST_P(Breeding, AnAdultGivesBirthBesideItAfter300To600SecondsOnlyOnADrawOf0) {
  const BirthCase& c = GetParam();
  LivingWorld w;
  w.build();
  w.pen();
  // The creation's draws: the first walk's direction and length, then the breeding draw.
  test_draws::ScriptedRandom draws{
      {test_draws::whole(0, 1, 1), test_draws::real(1, 3, 2), test_draws::whole(0, 1, c.creationDraw)}};
  // Created after the script is in place, so that the creation takes the scripted draws.
  Object& parent = w.spawn("sheep", {4 * kCell, kAnimalY});
  parent.show();
  double t0 = Time::time();
  Object* young = nullptr;
  Vec2 parentAt;
  // With no birth expected the wait is 1500 s, two and a half times the longest time to a birth.
  double born = w.runFor(c.born ? 601 : 1500, [&] {
    // The parent bears the same name as its young, so it has to be left out by its address.
    for (Object* o : w.named("sheep(Clone)"))
      if (o != &parent) young = o;
    // Noted in the same check that finds the young one, before the parent can walk on; otherwise
    // the distance of one cell would not hold.
    parentAt = parent.position().xy();
    return young != nullptr;
  });
  if (!c.born) {
    EXPECT_EQ(young, nullptr);
    // Ends here because the checks below read the young one, which is null in this case.
    return;
  }
  ASSERT_NE(young, nullptr);
  EXPECT_GE(born - t0, 300 - 0.1);
  EXPECT_LE(born - t0, 600 + 0.1);
  // Born this frame at the parent's height, one cell to a side.
  EXPECT_NEAR(std::fabs(young->position().x - parentAt.x), kCell, 0.05f);
  EXPECT_NEAR(young->position().y, parentAt.y, 0.05f);
  FarmAnimal& y = *young->get<FarmAnimal>();
  EXPECT_TRUE(y.small);
  EXPECT_FLOAT_EQ(std::fabs(young->localScale().x), 6);
  EXPECT_FLOAT_EQ(young->localScale().y, 6);
  EXPECT_EQ(young->parent(), w.d().blocksFolder.get());
  EXPECT_TRUE(y.go) << "it wanders from its birth";
}

INSTANTIATE_TEST_SUITE_P(Living, Breeding,
                         ::testing::Values(BirthCase{"BreedsOnADrawOf0", 0, true},
                                           BirthCase{"NeverOnADrawOf1", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
