// Blocks that act on their own, in real physics runs: water and lava forming stone, the TNT's blast, the kill zone
// and the spinning decoration.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Animator.hpp"
#include "engine/render.hpp"
#include "living/Rotate.hpp"
#include "living/Tnt.hpp"
#include "living/deleteArea.hpp"
#include "living/water.hpp"
#include "tests/living/living_fixture.hpp"

using namespace living_test;

namespace {

// Runs blocks and objects that act by themselves and looks at them just before and just after the
// moment each change is due. The tests that need the game's world build it first, place their
// objects, then step time through the harness, so the waits are tied to the delays of the code
// under test: 3 s between stone checks, 1.5 s of fuse. Objects expected to vanish are mostly held
// in an ObjectRef, which tests false once its object is gone. The parameterised suites vary
// placing order, sound and character over the same steps.
constexpr int kStoneFormingSound = 7;

// ---- water and lava ---------------------------------------------------------------------------------

struct StoneCase {
  const char* name;
  bool waterFirst;
  // Dirt fills the middle cell through the first check and is then removed.
  bool cellTaken;
  bool soundOn;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; failures then print the case's name instead of raw bytes.
void PrintTo(const StoneCase& c, std::ostream* os) { *os << c.name; }

class StoneForming : public ::testing::TestWithParam<StoneCase> {};

TEST_P(StoneForming, WaterAndLavaTwoCellsApartMakeOneStoneBetweenThemEvery3Seconds) {
  const StoneCase& c = GetParam();
  LivingWorld w;
  w.build();
  w.d().globalSound = c.soundOn;
  Object* blocker = c.cellTaken ? &w.place("dirt", 1, 1) : nullptr;
  Object* pool = nullptr;
  // Either block may complete the pair, so both orders must give the same stone.
  if (c.waterFirst) {
    pool = &w.place("water", 0, 1);
    w.place("lava", 2, 1);
  } else {
    w.place("lava", 2, 1);
    pool = &w.place("water", 0, 1);
  }
  // The sound is counted on the water's own source, whichever block came first. This is a
  // reference into the pool's component, so the pool has to stay in the world until the last
  // count.
  const AudioSource& channel = *pool->get<water>()->aSource;
  auto stone = [&] { return w.inCell("stone(Clone)", 1, 1); };

  // 2.9 s falls just short of the first check, and the 0.2 s that follow reach 3.1 s, just past
  // it.
  w.h().seconds(2.9f);
  EXPECT_EQ(stone(), nullptr) << "not before 3 s";
  w.h().seconds(0.2f);
  if (c.cellTaken) {
    EXPECT_EQ(stone(), nullptr) << "the cell is taken";
    // Cleared at 3.1 s, the cell is next looked at at 6 s, and the wait below ends at 6.1 s.
    w.h().scene().remove(*blocker);
    w.h().seconds(3);  // the next check finds it free
  }
  Object* made = stone();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), w.d().blocksFolder.get());
  EXPECT_FLOAT_EQ(made->position().x, 1 * kCell);
  EXPECT_FLOAT_EQ(made->position().y, 1 * kCell);
  EXPECT_EQ(w.plays(channel, kStoneFormingSound), c.soundOn ? 1 : 0);

  // Six seconds cover two further checks, so a second stone or a repeated sound would show.
  // Comparing pointers also proves that the first stone was not replaced.
  w.h().seconds(6);
  EXPECT_EQ(w.inCell("stone(Clone)", 1, 1), made) << "the cell is taken now: no second stone";
  EXPECT_EQ(w.plays(channel, kStoneFormingSound), c.soundOn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Living, StoneForming,
                         ::testing::Values(StoneCase{"LavaPlacedBesideWater", true, false, true},
                                           StoneCase{"WaterPlacedBesideLava", false, false, true},
                                           StoneCase{"CellTakenUntilCleared", true, true, true},
                                           StoneCase{"SoundOff", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lava, MiningTheLavaEndsTheRoutineAtItsNextCheck) {
  LivingWorld w;
  w.build();
  w.place("water", 0, 1);
  Object& lava = w.place("lava", 2, 1);
  // Counted with both blocks placed, so the routine watching the pair is included.
  size_t watching = w.scene().routineCount();
  w.h().seconds(1);
  w.scene().remove(lava);
  // 1 + 2.2 = 3.2 s takes the run past the check due at 3 s, where the routine finds the lava gone
  // and ends: one routine fewer, and no stone.
  w.h().seconds(2.2f);
  EXPECT_EQ(w.inCell("stone(Clone)", 1, 1), nullptr);
  EXPECT_EQ(w.scene().routineCount(), watching - 1);
}

// ---- TNT --------------------------------------------------------------------------------------------

struct BlastCase {
  const char* name;
  int character;  // 0 "stick", 1 "stick2", 2 "stick3"
  bool soundOn;
};
void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }

class TntBlast : public ::testing::TestWithParam<BlastCase> {};

TEST_P(TntBlast, FlashesThenClearsARoundHoleSparingOtherTntAndHurtingThePlayerOnce) {
  const BlastCase& c = GetParam();
  LivingWorld w(1, c.character);
  w.build();
  w.d().globalSound = c.soundOn;
  Object& lit = w.place("tnt", 0, 1);
  Object& other = w.place("tnt", -1, 1);
  ObjectRef bedrock = &w.place("bedrock", 0, 2);  // 0.8 from the centre
  ObjectRef near = &w.place("stone", -2, 2);      // 2.5 away
  ObjectRef beyond = &w.place("stone", -3, 1);    // 4.0 away
  ObjectRef above = &w.place("stone", 0, 4);      // 4.0 away
  ObjectRef drop = &w.cw.drop(6, {0, 3 * kCell});
  w.h().frames(20);  // the drop settles on the bedrock
  Tnt& tnt = *lit.get<Tnt>();
  stick& player = w.cw.s();
  ASSERT_EQ(player.health, 100);

  tnt.Explode();
  tnt.Explode();  // a second lighting starts nothing
  EXPECT_TRUE(tnt.startedExplode);
  EXPECT_EQ(tnt.anim->current(), "exploding");
  bool dimmed = false, bright = false;
  // Ends 0.05 s before the blast. The alpha is sampled on every 1/60 s frame, and must be seen
  // both below 1 and at exactly 1.
  w.runFor(1.45, [&] {
    float a = lit.get<SpriteRenderer>()->color.a;
    dimmed |= a < 1;
    bright |= a == 1;
    return false;
  }, 1.0f / 60);
  EXPECT_TRUE(dimmed && bright) << "the fuse flashes";
  EXPECT_TRUE(bedrock) << "not before 1.5 s";

  // 1.45 + 0.1 = 1.55 s, just past the blast at 1.5 s.
  w.h().seconds(0.1f);
  EXPECT_FALSE(bedrock);
  EXPECT_FALSE(near);
  EXPECT_FALSE(drop);
  EXPECT_TRUE(beyond);
  EXPECT_TRUE(above);
  EXPECT_EQ(w.inCell("stone(Clone)", 0, 0), nullptr) << "the floor under it is gone";
  EXPECT_NE(w.inCell("stone(Clone)", 3, 0), nullptr) << "4.1 away, the floor stays";
  // The lit TNT still counts here: the blast empties it at once but removes it only later.
  ASSERT_EQ(w.named("tnt(Clone)").size(), 2u);
  EXPECT_FALSE(other.get<Tnt>()->startedExplode) << "no chain reaction";
  EXPECT_FALSE(w.character().removing()) << "the player is known by its behaviour, whatever its name";
  // One hit takes 70, so 100 becomes 30; a hit for each collider would take more.
  EXPECT_FLOAT_EQ(player.health, 30) << "hurt once, however many of its colliders are in range";
  EXPECT_EQ(w.plays(*tnt.aSource), c.soundOn ? 1 : 0);

  // The effect shows where the TNT was, for 1.2 s; the block is left unseen and untouchable.
  std::vector<Object*> effects = w.named("explosion(Clone)");
  ASSERT_EQ(effects.size(), 1u);
  ObjectRef effect = effects[0];
  EXPECT_TRUE(effect->shown());
  EXPECT_FLOAT_EQ(effect->position().x, lit.position().x);
  EXPECT_FLOAT_EQ(effect->position().y, lit.position().y);
  EXPECT_FALSE(lit.get<SpriteRenderer>()->sprite.valid());
  for (Collider* col : lit.getAll<Collider>()) EXPECT_FALSE(col->enabled());
  // From here on only this reference is asked about the block, because `lit` itself dangles once
  // the object is removed.
  ObjectRef spent = &lit;
  // 1.55 + 1.2 = 2.75 s: the effect, due to end at 2.7 s, is gone while the block remains.
  w.h().seconds(1.2f);
  EXPECT_FALSE(effect);
  EXPECT_TRUE(spent);
  // 2.75 + 1.9 = 4.65 s, past the block's end at 1.5 + 3 = 4.5 s.
  w.h().seconds(1.9f);
  EXPECT_FALSE(spent) << "gone 3 s after the blast";
  EXPECT_FLOAT_EQ(player.health, 30);
  EXPECT_TRUE(w.inCell("tnt(Clone)", -1, 1));
}

INSTANTIATE_TEST_SUITE_P(Living, TntBlast,
                         ::testing::Values(BlastCase{"stick", 0, true}, BlastCase{"stick2", 1, true},
                                           BlastCase{"stick3WithSoundOff", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the kill zone ----------------------------------------------------------------------------------

class KillZone : public ::testing::TestWithParam<int> {};

TEST_P(KillZone, RemovesWhateverFallsInExceptThePlayer) {
  // The character falls beside the floor, with an animal, a zombie and an item.
  LivingWorld w(10, GetParam());
  w.build();
  Object& zone = w.scene().create("DeleteChecker");
  zone.setLocalPosition({0, -20, 0});
  // Wide enough to catch everything that falls beside the floor below, the item at x 18 included.
  zone.add<BoxCollider>(Vec2{80, 4}, Vec2{0, 0}, true);
  zone.add<deleteArea>();
  Object& pig = w.spawn("pig", {12 * kCell, 0});
  pig.show();
  Object& zombie = w.spawn("zombie1", {14 * kCell, 0});
  zombie.show();
  ObjectRef fallers[] = {&pig, &zombie, &w.cw.drop(6, {18, 0})};
  for (ObjectRef& f : fallers) ASSERT_TRUE(f);

  ASSERT_TRUE(runUntil(w.h(), [&] { return !w.cw.s().live; }, 600)) << "the character dies in the zone";
  ASSERT_TRUE(runUntil(w.h(), [&] { return !fallers[0] && !fallers[1] && !fallers[2]; }, 120));
  // Extra frames, so that a removal of the character that came late would still be noticed.
  w.h().frames(30);
  EXPECT_NE(w.h().find(w.character().name), nullptr);
  EXPECT_FALSE(w.character().removing()) << w.character().name << " is never taken";
}

INSTANTIATE_TEST_SUITE_P(Living, KillZone, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "character" + std::to_string(info.param + 1); });

// ---- the spinning decoration ------------------------------------------------------------------------

TEST(Rotate, TurnsAboutTheVerticalAxisAt100DegreesASecond) {
  Harness h;
  Object* coin = nullptr;
  h.build([&](Scene& s) {
    coin = &s.create("coin");
    coin->setLocalScale({2, 3});
    coin->setLocalRotation(10);
    coin->add<Rotate>();
  });
  Rotate& r = *coin->get<Rotate>();
  h.seconds(0.9f);
  // 100 degrees a second for 0.9 s gives 90; the 2 degrees of slack allow for whole frames.
  EXPECT_NEAR(r.angle.y, 90, 2);
  // The turn is drawn by scaling x with the cosine of the angle. At 2 degrees off edge on, 2 *
  // cos(88) is about 0.0698, just inside 0.07.
  EXPECT_NEAR(coin->localScale().x, 0, 0.07f) << "edge on";
  h.seconds(0.9f);
  EXPECT_NEAR(r.angle.y, 180, 2);
  EXPECT_NEAR(coin->localScale().x, -2, 0.01f) << "its back";
  EXPECT_FLOAT_EQ(coin->localScale().y, 3);
  EXPECT_FLOAT_EQ(coin->localRotation(), 10) << "the other angles are kept";
}

}  // namespace
