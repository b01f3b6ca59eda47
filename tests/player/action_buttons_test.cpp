// The action buttons' handlers on the character's small world with the game's templates: eating,
// throwing, the sword swing, the lighter, sleeping and jumping.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/Animator.hpp"
#include "living/egg.hpp"
#include "living/Tnt.hpp"
#include "player/buttonUI.hpp"
#include "tests/player/contacts_fixture.hpp"

using namespace contacts_test;

namespace {

// Puts a buttonUI on an object of its own in the contact world, so the tests call the handlers
// directly and read the results from the character, the controller and the scene. Nothing advances
// between a handler call and the next check unless a test runs frames itself.
struct ButtonWorld : ContactWorld {
  buttonUI* ui = nullptr;

  explicit ButtonWorld(bool sound = true) {
    // Has to be set before build(), which sets the world up.
    w.sound = sound;
    build();
    Object& buttons = h().scene().create("actionButtons");
    ui = &buttons.add<buttonUI>();
    auto find = [](const char* name) { return SpriteSheet::global().find(name); };
    // The order is what SwordCase::sprite indexes: 0 is wood, 1 is stone.
    d().swordsSprite = {find("sword/wood"), find("sword/stone")};
    // These frames pass before any test acts; the jump test presses at once and needs the
    // character on the floor by then.
    h().frames(20);
  }
  /// Puts `count` of an item into slot 0 and selects it.
  void hold(const std::string& item, int count) {
    // The base name must be spelled out: this two-argument hold hides the one-argument one. Each
    // call adds one item, so hold("egg", 2) leaves a count of 2.
    for (int i = 0; i < count; ++i) ContactWorld::hold(item);
  }
  int slotCount() const { return w.s->inventory.itemValue[0]; }
  std::string slotItem() const { return w.s->inventory.itemName[0]; }
  /// Plays of the eating sound (entry 4) on the controller's channel 0.
  int eatingSounds() {
    int n = 0;
    AudioSource* ctl = d().aSource.at(0).get();
    // Both channel and clip have to match, so other recorded sounds, or this clip on another
    // channel, don't count.
    for (const PlayedSound& p : h().audio().played())
      if (p.channel == ctl->channel() && p.clip == d().soundClips.at(4)) ++n;
    return n;
  }
  Object* thrownEgg() { return h().scene().findAny("eggItem(Clone)"); }
  Object& popup() { return *d().blockError.get(); }
};

// ---- eating ------------------------------------------------------------------------------------------------

struct EatCase {
  const char* item;
  float before, after;
  bool eaten;
};
// GoogleTest finds this overload by argument type and prints the case readably on failure instead
// of dumping its bytes.
void PrintTo(const EatCase& c, std::ostream* os) { *os << c.item << " at " << c.before; }

class EatButton : public ::testing::TestWithParam<EatCase> {};

TEST_P(EatButton, HealsByTheFoodsWorthCappedAndTakesOne) {
  const EatCase& c = GetParam();
  ButtonWorld bw;
  // Two are held so that the slot stays occupied after one is eaten: 1 left means eaten, 2 means
  // refused.
  bw.hold(c.item, 2);
  bw.s().health = c.before;
  bw.ui->onClickEat();
  EXPECT_FLOAT_EQ(bw.s().health, c.after);
  EXPECT_EQ(bw.slotCount(), c.eaten ? 1 : 2);
  EXPECT_EQ(bw.eatingSounds(), c.eaten ? 1 : 0);
}

// From 50 the gain shows each food's worth: apple 10, egg 15, chickenEat 30. An apple at 95 would
// reach 105 and stops at 100; at 100 it heals nothing but is still used up, with its sound. The
// sword and psenica change neither health nor count.
INSTANTIATE_TEST_SUITE_P(
    Buttons, EatButton,
    ::testing::Values(EatCase{"apple", 50, 60, true}, EatCase{"appleGolden", 50, 70, true},
                      EatCase{"egg", 50, 65, true}, EatCase{"carrot", 50, 70, true}, EatCase{"bread", 50, 70, true},
                      EatCase{"chickenEat", 50, 80, true}, EatCase{"cookie", 50, 70, true},
                      EatCase{"apple", 95, 100, true}, EatCase{"apple", 100, 100, true},
                      EatCase{"stoneSword", 50, 50, false}, EatCase{"psenica", 50, 50, false}),
    [](const auto& info) {
      // Test names take only letters, digits and underscores, so the health is cut to an int;
      // to_string on the float would add a decimal point. The number also keeps the three apple
      // cases apart, as in appleAt95.
      return std::string(info.param.item) + "At" + std::to_string(int(info.param.before));
    });

TEST(EatButton, TheLastAppleEmptiesTheSlotAndHidesTheButtonAndSoundOffIsSilent) {
  ButtonWorld bw(false);
  bw.hold("apple", 1);
  Object& eat = *bw.d().uiButtons.at(0).get();
  // Without this check, a button that was hidden all along would pass the one after eating.
  ASSERT_TRUE(eat.shown());
  bw.s().health = 40;
  bw.ui->onClickEat();
  // The rise from 40 to 50 proves the apple was eaten, so the zero sounds below come from the
  // sound setting and not from a refused press.
  EXPECT_FLOAT_EQ(bw.s().health, 50);
  EXPECT_EQ(bw.slotItem(), "");
  EXPECT_FALSE(eat.shown());
  EXPECT_EQ(bw.eatingSounds(), 0);
}

// ---- throwing ----------------------------------------------------------------------------------------------

struct ThrowCase {
  const char* name;
  float facing;  // the character's horizontal scale sign
};
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class ThrowEgg : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(ThrowEgg, FliesFromOneUnitAheadToBreakAndStaysOutOfTheWorldContainer) {
  const ThrowCase& c = GetParam();
  ButtonWorld bw;
  bw.hold("egg", 1);
  Vec2 scale = bw.character().localScale();
  // Only the sign changes; the magnitude is kept so the character's size stays the same in both
  // cases.
  bw.character().setLocalScale({c.facing * std::abs(scale.x), scale.y});
  Vec3 from = bw.character().position();
  bw.ui->onClickThrow();

  EXPECT_EQ(bw.slotItem(), "") << "the last egg is gone from the slot";
  Object* egg = bw.thrownEgg();
  ASSERT_NE(egg, nullptr);
  EXPECT_TRUE(egg->shown());
  // Facing left, the egg starts at from.x - 1 and its velocity below is (-5, -10). Both are read
  // before any frame runs, so physics hasn't moved it yet.
  EXPECT_FLOAT_EQ(egg->position().x, from.x + c.facing);
  EXPECT_FLOAT_EQ(egg->position().y, from.y);
  EXPECT_EQ(egg->get<RigidBody>()->velocity(), (Vec2{5 * c.facing, -10}));
  // The leading :: is needed because the local variable egg hides the type of the same name.
  EXPECT_TRUE(egg->get<::egg>()->razbijanje);
  EXPECT_EQ(egg->parent(), nullptr);

  // Thrown down onto the floor, it breaks there at once.
  ObjectRef thrown = egg;
  // The check goes through the ObjectRef, which turns false once the egg is destroyed; the raw
  // pointer would be left dangling.
  EXPECT_TRUE(runUntil(bw.h(), [&] { return !thrown; }, 30));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ThrowEgg, ::testing::Values(ThrowCase{"facingRight", 1}, ThrowCase{"facingLeft", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThrowButton, AnythingElseIsDroppedIntoTheWorldAndAnEmptySlotThrowsNothing) {
  ButtonWorld bw;
  size_t before = bw.h().scene().objectCount();
  bw.ui->onClickThrow();
  bw.h().frames(1);
  // Comparing the total count catches a drop of whatever name.
  EXPECT_EQ(bw.h().scene().objectCount(), before);

  bw.hold("stone", 2);
  bw.ui->onClickThrow();
  EXPECT_EQ(bw.slotCount(), 1);
  Object* drop = bw.h().scene().findAny("stoneItem(Clone)");
  ASSERT_NE(drop, nullptr);
  // Unlike the egg, which has no parent, a dropped item belongs under the blocks folder.
  EXPECT_EQ(drop->parent(), bw.d().blocksFolder.get());
  EXPECT_EQ(bw.thrownEgg(), nullptr);
}

// ---- the sword ---------------------------------------------------------------------------------------------

struct SwordCase {
  const char* item;
  int sprite;  // entry of `swordsSprite`; -1: no swing
};
void PrintTo(const SwordCase& c, std::ostream* os) { *os << c.item; }

class AttackButton : public ::testing::TestWithParam<SwordCase> {};

TEST_P(AttackButton, SwingsTheSelectedSwordOnceUntilTheSwingEnds) {
  const SwordCase& c = GetParam();
  ButtonWorld bw;
  bw.hold(c.item, 1);
  bw.ui->onClickAttack();
  Animator& anim = *bw.s().anim.get();
  if (c.sprite < 0) {
    EXPECT_FALSE(bw.s().attack) << "no swing without a sword: an empty hand fends off no zombie";
    EXPECT_NE(anim.current(), "fight1");
    // The rest must not run for these cases: an entry of -1 would turn into a huge index into
    // swordsSprite.
    return;
  }
  EXPECT_TRUE(bw.s().attack);
  EXPECT_EQ(anim.current(), "fight1");
  Object* sword = bw.character().child(14);
  EXPECT_EQ(sword->get<SpriteRenderer>()->sprite, bw.d().swordsSprite.at(size_t(c.sprite)));

  // A second press during the swing starts nothing: the clip runs on.
  bw.h().frames(3);
  float into = anim.clipTime();
  // The clip must already have moved, or the comparison below would prove nothing. A restart by
  // the second press would leave about one frame on the clip, less than the three stored here.
  ASSERT_GT(into, 0);
  bw.ui->onClickAttack();
  bw.h().frames(1);
  EXPECT_GT(anim.clipTime(), into);

  // The swing's end clears the attack, and the next press swings again.
  ASSERT_TRUE(runUntil(bw.h(), [&] { return !bw.s().attack; }, 120));
  bw.ui->onClickAttack();
  EXPECT_TRUE(bw.s().attack);
  // No frame has run since the press, so zero shows that the clip began again.
  EXPECT_EQ(anim.clipTime(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AttackButton,
                         ::testing::Values(SwordCase{"stoneSword", 1}, SwordCase{"woodSword", 0},
                                           SwordCase{"egg", -1}, SwordCase{"stonePickaxe", -1}),
                         [](const auto& info) { return std::string(info.param.item); });

// ---- the lighter ------------------------------------------------------------------------------------------

TEST(LighterButton, SetsOffTheTntTheCharacterStandsAtAndNothingOnceItWalkedAway) {
  ButtonWorld bw;
  bw.ui->onClickLighter();  // no TNT near: nothing

  Object& tnt = bw.place("tnt", 3, 1);
  Tnt& fuse = *tnt.get<Tnt>();
  // Moving the character isn't enough: tntObject is filled in while frames run, so this waits for
  // it and returns whether it happened.
  auto standOnIt = [&] {
    bw.character().setPosition(Vec2{3 * kCell, standingY(1)});
    return runUntil(bw.h(), [&] { return bw.s().tntObject.get() == &tnt; }, 60);
  };
  // The contact is made first so that walking away has something to clear; otherwise the next
  // press would only repeat the case with no TNT near.
  ASSERT_TRUE(standOnIt());
  bw.character().setPosition(Vec2{-3 * kCell, standingY(0)});
  ASSERT_TRUE(runUntil(bw.h(), [&] { return !bw.s().tntObject.get(); }, 60));
  bw.ui->onClickLighter();
  EXPECT_FALSE(fuse.startedExplode) << "walked away, the lighter reaches nothing";

  ASSERT_TRUE(standOnIt());
  bw.ui->onClickLighter();
  // The same TNT does light here, so the earlier refusal was due to the character's distance.
  EXPECT_TRUE(fuse.startedExplode);
}

// ---- sleeping ---------------------------------------------------------------------------------------------

struct SleepCase {
  const char* name;
  float clock;
  // When false, a bed still stands in the world but bedToSleep is left unset.
  bool bed;
  bool asleep;
  // At -1 the bed is mirrored and the lying place moves from 0.35 right of its centre to 0.35
  // left.
  float bedScale;
  bool allowed;
};
void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.name; }

class SleepButton : public ::testing::TestWithParam<SleepCase> {};

TEST_P(SleepButton, LiesDownInTheTouchedBedOnlyPastEighteen) {
  const SleepCase& c = GetParam();
  ButtonWorld bw;
  Object& bed = bw.place("bed", 3, 1);
  bed.setLocalScale({c.bedScale, 1});
  if (c.bed) bw.s().bedToSleep = &bed;
  bw.s().sleep = c.asleep;
  // Set so that falling asleep can be seen to clear it.
  bw.s().attack = true;
  bw.d().weatherTime = c.clock;
  // One routine more than this means that a sleep has started; an equal count means that none has.
  size_t routines = bw.h().scene().routineCount();
  Vec3 before = bw.character().position();

  bw.ui->onClickSleep();
  if (!c.allowed) {
    EXPECT_TRUE(bw.popup().shown());
    // The three refusals share this text, even with no bed touched or already asleep at clock 25.
    EXPECT_EQ(bw.w.popupText(), "You can't sleep, it's still day");
    EXPECT_EQ(bw.h().scene().routineCount(), routines) << "no sleep starts";
    EXPECT_EQ(bw.character().position(), before);
    EXPECT_EQ(bw.s().sleep, c.asleep);
    return;
  }
  EXPECT_FALSE(bw.popup().shown());
  EXPECT_TRUE(bw.s().sleep);
  EXPECT_FALSE(bw.s().attack);
  EXPECT_EQ(bw.s().anim->current(), "stickSleep");
  EXPECT_FLOAT_EQ(bw.character().position().x, bed.position().x + 0.35f * c.bedScale);
  EXPECT_FLOAT_EQ(bw.character().position().y, bed.position().y + 1.5f);
  EXPECT_EQ(bw.h().scene().routineCount(), routines + 1);

  // The night passes: 3 s of fade, then morning, and a second later the character stands up.
  bw.h().seconds(4.2f);
  EXPECT_FALSE(bw.s().sleep);
  EXPECT_TRUE(bw.d().dan);
  // The clock has started over near zero instead of running on from 18.01 or 25.
  EXPECT_LT(bw.d().weatherTime, 0.5f);
  EXPECT_EQ(bw.s().anim->current(), "stay");
}

// The limit is strict: 18 is refused and 18.01 is allowed.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SleepButton,
    ::testing::Values(SleepCase{"atEighteenItIsStillDay", 18, true, false, 1, false},
                      SleepCase{"atEighteenPointOhOne", 18.01f, true, false, 1, true},
                      SleepCase{"inABedFacingLeft", 25, true, false, -1, true},
                      SleepCase{"noBedTouched", 25, false, false, 1, false},
                      SleepCase{"alreadyAsleep", 25, true, true, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SleepButton, AMessageAlreadyShowingIsNotReplaced) {
  ButtonWorld bw;
  bw.popup().show();
  bw.popup().child(1)->get<Text>()->text = "You don't have free space in inventory!";
  // No bed is touched, so this press would be refused with the daytime message if the popup were
  // free; the old text surviving is what's tested.
  bw.ui->onClickSleep();
  EXPECT_EQ(bw.w.popupText(), "You don't have free space in inventory!");
}

// ---- jumping ----------------------------------------------------------------------------------------------

TEST(JumpHandler, JumpsTheCharacterStandingOnTheFloor) {
  ButtonWorld bw;
  bw.ui->onClickJump();
  // Read before a frame runs, so gravity hasn't reduced the jump speed.
  EXPECT_FLOAT_EQ(bw.w.body().velocity().y, 12);
}

}  // namespace
