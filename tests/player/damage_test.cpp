// Damage, knock-back, zombies, sword blows, the health drain and healing, in real physics runs on the
// game's templates.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Animator.hpp"
#include "living/zombie.hpp"
#include "player/buttonUI.hpp"
#include "tests/player/contacts_fixture.hpp"

using namespace contacts_test;

namespace {


/// The number of hurt sounds (entries 8 and 9) on the character's channel 1.
int hurtSounds(ContactWorld& cw) { return cw.w.plays(1, 8) + cw.w.plays(1, 9); }

// ---- lava and cacti -------------------------------------------------------------------------------------

struct LandingCase {
  const char* name;
  const char* source;
  // An offset of 0 counts as being on the right: the cases straight above expect a push of +1.
  float offsetX;  // where the character drops, relative to the source's centre
  float health;   // before landing
  float after;    // health after; 0 for death
  int push;       // +1 pushed right, -1 pushed left
};
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class StickLandsOnDamage : public ::testing::TestWithParam<LandingCase> {};

TEST_P(StickLandsOnDamage, LosesHealthOrDiesAndIsPushedAway) {
  const LandingCase& c = GetParam();
  // Starting 0.6 above standing height makes the character fall onto the source, so the contact
  // begins in a physics step.
  ContactWorld cw(false, {c.offsetX, standingY(0) + 0.6f});
  cw.build();
  // The source fills the one gap in a stone row, level with its neighbours, so the character can
  // slide off it onto plain ground.
  cw.stoneRow(-4, -1, 0);
  cw.place(c.source, 0, 0);
  cw.stoneRow(1, 4, 0);
  cw.s().health = c.health;

  // Sixty frames are one second and twenty more follow, well short of the five-second health
  // drain, so any change here comes from the source.
  ASSERT_TRUE(runUntil(cw.h(), [&] { return cw.s().health != c.health; }, 60));
  float landedX = cw.at().x;
  cw.h().frames(20);
  // Death needs its own branch, as it also has to clear `live` and show the game-over panel.
  if (c.after == 0) {
    EXPECT_TRUE(cw.dead());
    EXPECT_EQ(cw.s().health, 0);
  } else {
    EXPECT_FLOAT_EQ(cw.s().health, c.after);
    EXPECT_FALSE(cw.dead());
  }
  EXPECT_FLOAT_EQ(cw.s().healthBar->localScale().x, cw.s().health / 100);
  float moved = cw.at().x - landedX;
  // Multiplying by the expected direction lets one check serve both sides: a move of -0.4 with a
  // push of -1 gives 0.4, while a move the wrong way turns negative and fails.
  EXPECT_GT(moved * float(c.push), 0.15f) << "moved " << moved;
  EXPECT_EQ(hurtSounds(cw), 1);
  EXPECT_FALSE(cw.s().udaren) << "only a zombie's hit sets it";
}

// Lava takes 15 and a cactus 3. The pair 15 and 15.5 pins the limit: a hit that leaves exactly 0
// kills, one that leaves 0.5 does not.
INSTANTIATE_TEST_SUITE_P(
    Stick, StickLandsOnDamage,
    ::testing::Values(LandingCase{"lavaStraightAbove", "lava", 0, 100, 85, +1},
                      LandingCase{"lavaRightOfIt", "lava", 0.5f, 100, 85, +1},
                      LandingCase{"lavaLeftOfIt", "lava", -0.5f, 100, 85, -1},
                      LandingCase{"lavaToExactlyZeroKills", "lava", 0.5f, 15, 0, +1},
                      LandingCase{"lavaLeavesAHalf", "lava", 0.5f, 15.5f, 0.5f, +1},
                      LandingCase{"cactusStraightAbove", "cactus", 0, 100, 97, +1},
                      LandingCase{"cactusLeftOfIt", "cactus", -0.5f, 100, 97, -1},
                      LandingCase{"cactusToExactlyZeroKills", "cactus", -0.5f, 3, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StickDamage, WalkingIntoACactusPushesBackAndTheSoundSettingSilencesTheHurt) {
  ContactWorld cw;
  cw.w.sound = false;
  cw.build();
  cw.place("cactus", 3, 1);
  cw.h().frames(10);
  cw.h().joystick({1, 0});
  ASSERT_TRUE(runUntil(cw.h(), [&] { return cw.s().health < 100; }));
  float touched = cw.at().x;
  // The stick is released so that walking does not work against the push or lead straight back
  // into the cactus.
  cw.h().joystick({0, 0});
  cw.h().frames(10);
  EXPECT_FLOAT_EQ(cw.s().health, 97);
  EXPECT_LT(cw.at().x, touched - 0.1f);
  EXPECT_EQ(hurtSounds(cw), 0);
}

// ---- zombies --------------------------------------------------------------------------------------------

struct ZombieWorld : ContactWorld {
  Object* zombieObject = nullptr;
  zombie* z = nullptr;
  // Counts only touches by an object with a `stick`, so the zombie's contact with the floor does
  // not add to it.
  ContactCounter* touches = nullptr;

  ZombieWorld() : ContactWorld(true, {0, standingY(0)}) {}
  // The character settles for ten frames before the zombie arrives. No frame runs after `bring`,
  // so a test can still change health before the first touch.
  void start() {
    build();
    h().frames(10);
    bring();
  }
  /// A zombie from the game's template, right next to the character.
  void bring() {
    // The cell given here is only provisional; the zombie is moved beside the character before any
    // frame runs.
    zombieObject = &place("zombie1", 0, 0);
    z = zombieObject->get<zombie>();
    touches = &zombieObject->add<ContactCounter>();
    setNextToCharacter();
  }
  /// Puts the zombie on the floor, its body just overlapping the character's from the right.
  void setNextToCharacter() { zombieObject->setPosition(Vec2{at().x + 0.88f, standingY(0)}); }
};

TEST(StickZombie, TouchesWithinATenthOfASecondHurtOnce) {
  ZombieWorld zw;
  zw.start();
  ASSERT_NE(zw.z, nullptr);
  Harness& h = zw.h();
  const float dt = 0.02f;  // one physics step per frame

  ASSERT_TRUE(runUntil(h, [&] { return zw.touches->begun == 1; }, 5));
  EXPECT_FLOAT_EQ(zw.s().health, 80);
  EXPECT_TRUE(zw.s().udaren);
  EXPECT_EQ(hurtSounds(zw), 1);

  // Knocked away to the left (braking stands aside), then touched again at once.
  float hitX = zw.at().x;
  h.frames(2, dt);
  EXPECT_LT(zw.at().x, hitX - 0.2f);
  zw.setNextToCharacter();
  // This is the third step since the hit, 0.06 s in, so the touch falls inside the protected tenth
  // of a second.
  h.frames(1, dt);
  // Without proof of a new contact, the unchanged health below would show nothing.
  ASSERT_EQ(zw.touches->begun, 2) << "the second contact began";
  EXPECT_FLOAT_EQ(zw.s().health, 80);
  EXPECT_EQ(hurtSounds(zw), 1);

  // After the tenth of a second the spell is over and the next touch hurts again.
  h.frames(5, dt);
  // Eight steps of 0.02 s have passed since the hit, 0.16 s in all.
  EXPECT_FALSE(zw.s().udaren);
  // Damage comes when a contact begins, so the two must be parted for a moment before another
  // touch can count.
  zw.zombieObject->setPosition(Vec2{zw.at().x + 5, standingY(0)});
  h.frames(2, dt);
  zw.setNextToCharacter();
  ASSERT_TRUE(runUntil(h, [&] { return zw.touches->begun == 3; }, 5));
  EXPECT_FLOAT_EQ(zw.s().health, 60);
  EXPECT_FLOAT_EQ(zw.z->health, 100) << "an unarmed touch never hurts the zombie";
}

TEST(StickZombie, TheTwentiethHitFromTwentyKills) {
  ZombieWorld zw;
  zw.start();
  // One hit takes 20, so this leaves exactly 0, which kills.
  zw.s().health = 20;
  ASSERT_TRUE(runUntil(zw.h(), [&] { return zw.touches->begun == 1; }, 5));
  EXPECT_TRUE(zw.dead());
}

struct BlowCase {
  const char* name;
  const char* held;
  float blow;  // 0: nothing at all
};
void PrintTo(const BlowCase& c, std::ostream* os) { *os << c.name; }

class StickSwordBlow : public ::testing::TestWithParam<BlowCase> {};

TEST_P(StickSwordBlow, WhileAttackingTheHeldItemDecides) {
  const BlowCase& c = GetParam();
  ZombieWorld zw;
  // `build` is used instead of `start` so that the item is held and the attack is on before the
  // zombie can touch the character.
  zw.build();
  zw.hold(c.held);
  // Set directly, with no swing animation, so no `attackEnd` event clears it before the contact.
  zw.s().attack = true;
  zw.h().frames(10);
  float before = zw.s().health;
  zw.bring();

  ASSERT_TRUE(runUntil(zw.h(), [&] { return zw.touches->begun == 1; }, 5));
  zw.h().frames(2);
  EXPECT_EQ(zw.s().health, before) << "the character takes nothing";
  EXPECT_FALSE(zw.s().udaren);
  EXPECT_EQ(hurtSounds(zw), 0);
  // The zombie stands right of the character: a blow throws it further right.
  float thrown = zw.zombieObject->get<RigidBody>()->velocity().x;
  // Without a blow the zombie may still have a little speed, so the throw is told apart by a limit
  // of 1 and not by zero.
  if (c.blow > 0) {
    EXPECT_FLOAT_EQ(zw.z->health, 100 - c.blow);
    EXPECT_GT(thrown, 1.0f);
    EXPECT_EQ(zw.w.plays(1, 19), 1);
  } else {
    EXPECT_FLOAT_EQ(zw.z->health, 100);
    EXPECT_LT(thrown, 1.0f);
    EXPECT_EQ(zw.w.plays(1, 19), 0);
  }
}

// The pickaxe case shows that a tool is not enough: only the swords listed here deal a blow, and
// the stone one leaves the zombie 30 of its 100.
INSTANTIATE_TEST_SUITE_P(Stick, StickSwordBlow,
                         ::testing::Values(BlowCase{"stoneSword", "stoneSword", 70},
                                           BlowCase{"woodSword", "woodSword", 30},
                                           BlowCase{"stonePickaxe", "stonePickaxe", 0},
                                           BlowCase{"apple", "apple", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StickSwordBlow, ASwingHitsAZombieAlreadyPressedAgainstTheCharacterOncePerSwing) {
  // Backed against a wall, the character is pressed by a chasing zombie: the contact began long before
  // the swing, and no new one begins while the zombie pushes.
  ZombieWorld zw;
  zw.w.start = {-0.8f + 0.46f, standingY(0)};
  zw.build();
  for (int row = 1; row <= 2; ++row) zw.place("stone", -1, row);
  zw.hold("woodSword");
  Object& buttons = zw.h().scene().create("actionButtons");
  buttonUI& ui = buttons.add<buttonUI>();
  zw.h().frames(10);
  zw.bring();
  ASSERT_TRUE(runUntil(zw.h(), [&] { return zw.touches->begun == 1; }, 5));
  zw.h().frames(30);
  ASSERT_EQ(zw.touches->begun, 1) << "still pressed, no new contact";
  ASSERT_FLOAT_EQ(zw.s().health, 80);

  ui.onClickAttack();
  ASSERT_TRUE(zw.s().attack);
  zw.h().frames(2);
  EXPECT_FLOAT_EQ(zw.z->health, 70) << "the swing hits the zombie it already touches";
  EXPECT_EQ(zw.w.plays(1, 19), 1);
  // Back against the character within the same swing: one blow a swing.
  zw.setNextToCharacter();
  zw.h().frames(2);
  ASSERT_TRUE(zw.s().attack);
  EXPECT_FLOAT_EQ(zw.z->health, 70);
  EXPECT_EQ(zw.w.plays(1, 19), 1);

  // The next swing hits it again.
  ASSERT_TRUE(runUntil(zw.h(), [&] { return !zw.s().attack; }, 60));
  zw.setNextToCharacter();
  zw.h().frames(1);
  ui.onClickAttack();
  zw.h().frames(2);
  EXPECT_FLOAT_EQ(zw.z->health, 40);
  EXPECT_EQ(zw.w.plays(1, 19), 2);
}

TEST(StickSwordBlow, TheSwingEndsWithItsAnimationEvent) {
  ContactWorld cw;
  cw.build();
  cw.h().frames(5);
  cw.s().attack = true;
  cw.s().anim->setTrigger("fight1");
  cw.h().frames(2);
  EXPECT_TRUE(cw.s().attack);
  ASSERT_TRUE(runUntil(cw.h(), [&] { return !cw.s().attack; }, 60));
  // An event with another text must not switch the attack back on.
  cw.s().EndAnimation("somethingElse");
  EXPECT_FALSE(cw.s().attack);
}

// ---- the drain and healing ------------------------------------------------------------------------------

TEST(StickHealth, TheDrainTakesAThirdOfAPointEveryFiveSecondsAndKillsOnTheTickAfterZero) {
  ContactWorld cw;
  cw.build();
  cw.h().frames(1);
  // From 100: one tick in the first five seconds.
  ASSERT_TRUE(runUntil(cw.h(), [&] { return cw.s().health < 100; }, 400));
  // The step is 0.3. The loop above stops on the frame of the tick, so the waits below are counted
  // from that tick.
  EXPECT_FLOAT_EQ(cw.s().health, 99.7f);
  EXPECT_FLOAT_EQ(cw.s().healthBar->localScale().x, 0.997f);

  cw.s().health = 0.2f;
  // 4.9 s stays just short of the next tick; the 0.2 s after it crosses the five-second mark and
  // takes 0.2 to -0.1.
  cw.h().seconds(4.9f);
  EXPECT_FLOAT_EQ(cw.s().health, 0.2f);
  cw.h().seconds(0.2f);
  EXPECT_NEAR(cw.s().health, -0.1f, 1e-5f);
  // Unlike a hit, the drain does not kill on reaching zero or below; the following tick finds the
  // health used up and ends the game.
  EXPECT_FALSE(cw.dead()) << "below zero, yet alive until the next tick";
  // This brings the time since the first tick to 9.9 s, and the next wait to 10.2 s, past the
  // second tick.
  cw.h().seconds(4.8f);
  EXPECT_FALSE(cw.dead());
  cw.h().seconds(0.3f);
  EXPECT_TRUE(cw.dead());
  // Death also resets the -0.1 to exactly 0, so the bar never gets a negative scale here.
  EXPECT_EQ(cw.s().health, 0);
  EXPECT_EQ(cw.s().healthBar->localScale().x, 0);
}

struct HealCase {
  float health, healthMax, amount, after;
};
void PrintTo(const HealCase& c, std::ostream* os) {
  *os << c.health << " + " << c.amount << " (max " << c.healthMax << ")";
}

class StickAddHealth : public ::testing::TestWithParam<HealCase> {};

TEST_P(StickAddHealth, IsCappedAtHealthMaxAndTheBarShowsHealthOverAHundred) {
  const HealCase& c = GetParam();
  ContactWorld cw;
  cw.build();
  cw.s().health = c.health;
  // Set after the build, because creating the character sets the maximum to 100.
  cw.s().healthMax = c.healthMax;
  // Kept to show that healing changes the bar's width and leaves its height alone.
  float barY = cw.s().healthBar->localScale().y;
  cw.s().addHealth(c.amount);
  EXPECT_FLOAT_EQ(cw.s().health, c.after);
  EXPECT_FLOAT_EQ(cw.s().healthBar->localScale().x, c.after / 100);
  EXPECT_FLOAT_EQ(cw.s().healthBar->localScale().y, barY);
}

// 95 + 10 would be 105 and is cut to 100. With a maximum of 200, health 160 gives a bar scale of
// 1.6, since the bar divides by 100 and not by the maximum.
INSTANTIATE_TEST_SUITE_P(Stick, StickAddHealth,
                         ::testing::Values(HealCase{95, 100, 10, 100}, HealCase{50, 100, 10, 60},
                                           HealCase{100, 100, 4, 100}, HealCase{150, 200, 10, 160}));

}  // namespace
