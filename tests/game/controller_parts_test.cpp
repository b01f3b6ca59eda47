// The controller's parts on their own, on a controller with nothing wired: the day clock's steps and
// morning, nightfall, the coin balance, sleep, advert pacing, the drag state and the character's start.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/advert_pacing.hpp"
#include "game/character_start.hpp"
#include "game/coin_balance.hpp"
#include "game/crafting_totals.hpp"
#include "game/day_clock.hpp"
#include "game/display.hpp"
#include "game/drag_state.hpp"
#include "game/nightfall.hpp"
#include "game/sleep_cycle.hpp"
#include "tests/support/harness.hpp"

namespace {

/// Steps the clock by frames of `dt` for `seconds`; returns on how many frames the day ended.
int nightfallsOver(display& d, float seconds, float dt = 1.0f / 60.0f) {
  int ends = 0;
  // Runs on summed float time, so the number of frames is close to seconds / dt but not exact. The
  // tests leave room for that.
  for (float t = 0; t < seconds; t += dt)
    if (day_clock::step(d, dt)) {
      ++ends;
      // The step only reports that the day ended. Without this the clock would stay in day mode
      // and could report the same end again.
      d.dan = false;  // what nightfall does
    }
  return ends;
}

TEST(DayClockPart, TheDayEndsOnceAndTheNightRunsBackToDaybreakWithoutLabels) {
  display d;  // no clock or day label: the clock still runs
  d.dan = true;
  // 0.1 short of the day's end. At 60 frames a second the clock gains 0.25 / 60 on every third
  // frame, so it needs about 24 steps, or 1.2 s of the 10 s below.
  d.weatherTime = 29.9f;
  EXPECT_EQ(nightfallsOver(d, 10), 1) << "a day ends once, and a night never ends in nightfall";
  EXPECT_FALSE(d.dan);
  // The night takes about 360 s, so 400 s reach daybreak and some way into the next day, but
  // nowhere near its end.
  EXPECT_EQ(nightfallsOver(d, 400), 0) << "a night of 30 clock units lasts six minutes at 60 frames a second";
  EXPECT_TRUE(d.dan) << "the night's clock ran below 0: day breaks";
}

TEST(DayClockPart, MorningStartsTheClockAtZeroAndCountsADaySleptThroughBeforeNightfall) {
  struct Case {
    const char* name;
    bool dayWhenLyingDown;
    // By day the count goes from 3 to 4, because nightfall has not counted that day yet. By night
    // it has, so 3 stays.
    int dayCountAfter;
  } cases[] = {{"lying down by day", true, 4}, {"lying down at night", false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    Text* dayLabel = nullptr;
    display* d = nullptr;
    h.build([&](Scene& s) {
      d = &s.create("Main Camera").add<display>();
      dayLabel = &s.create("dayText", &s.canvas()).add<Text>("DAY 3");
    });
    d->dayText = dayLabel;
    d->dayCount = 3;
    d->dan = c.dayWhenLyingDown;
    // Any value other than 0 would do: it shows that waking sets the clock rather than finding it
    // there.
    d->weatherTime = 20;
    day_clock::wakeInTheMorning(*d);
    EXPECT_TRUE(d->dan);
    EXPECT_EQ(d->weatherTime, 0);
    EXPECT_EQ(d->dayCount, c.dayCountAfter);
    EXPECT_EQ(dayLabel->text, "DAY " + std::to_string(c.dayCountAfter));
  }
}

TEST(NightfallPart, ASceneWithoutAZombieTemplateStillCountsTheDayAndPaysItsCoins) {
  Harness h;
  display* d = nullptr;
  h.build([&](Scene& s) { d = &s.create("Main Camera").add<display>(); });
  display::globalCoins = 10;
  d->dayCount = 4;
  nightfall::fall(*d);
  EXPECT_FALSE(d->dan);
  EXPECT_EQ(d->dayCount, 5);
  // Nightfall pays 70 to 89 coins, so a balance of 10 must end between 80 and 99.
  EXPECT_GE(display::globalCoins, 80);
  EXPECT_LE(display::globalCoins, 99);
  // The fallback of -1 can't be a balance, so a key that was never written fails the comparison.
  EXPECT_EQ(h.store().getInt(coin_balance::kKey, -1), display::globalCoins);
  EXPECT_EQ(d->zombiesCount, 0) << "no template: no zombie, and none counted";
  EXPECT_EQ(nightfall::sendZombies(*d), 0);
}

TEST(NightfallPart, AZombieGoneCountsDownToNoneAndNoFurther) {
  display d;
  d.zombiesCount = 2;
  nightfall::zombieGone(d);
  EXPECT_EQ(d.zombiesCount, 1);
  nightfall::zombieGone(d);
  nightfall::zombieGone(d);  // one more than were counted (a scene set up by hand): the count stays at 0
  EXPECT_EQ(d.zombiesCount, 0) << "a negative count would let the next night send more than the limit";
}

TEST(CoinBalancePart, EarningAndSpendingStayWithinTheBalanceWithoutOverflow) {
  struct Case {
    const char* name;
    // The two extreme amounts check the order of the arithmetic: adding INT_MAX to a balance near
    // the limit, or negating INT_MIN, would overflow a signed int, which is undefined behaviour in
    // C++.
    int before, amount, after;
  } cases[] = {{"an ordinary earning", 100, 75, 175},
               {"spending it all", 40, -40, 0},
               {"spending more than there is", 40, -41, 0},
               {"earning at the limit", display::kMaxCoins, 89, display::kMaxCoins},
               {"the largest earning", display::kMaxCoins - 1, INT_MAX, display::kMaxCoins},
               {"the largest spending", 5, INT_MIN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The balance is static and carries over from case to case, so each one sets its own start.
    display::globalCoins = c.before;
    coin_balance::add(c.amount);
    EXPECT_EQ(display::globalCoins, c.after);
  }
}

TEST(SleepCyclePart, MorningComesWithoutAFadeOrACharacterAndASleepOutlivesItsController) {
  struct Case {
    const char* name;
    bool controllerGoes;
  } cases[] = {{"the controller stays", false}, {"the controller goes while the fade is up", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    display* d = nullptr;
    Object* camera = nullptr;
    // The routine is started on this button and not on the camera, so removing the camera takes
    // the controller away but leaves the routine running.
    Component* sleepButton = nullptr;
    h.build([&](Scene& s) {
      camera = &s.create("Main Camera");
      d = &camera->add<display>();
      sleepButton = &s.create("sleepButton", &s.canvas()).add<UiRect>();
    });
    d->dan = false;
    d->weatherTime = 12;
    d->dayCount = 2;
    sleepButton->startRoutine(sleep_cycle::sleepThrough(*d));
    h.seconds(1);
    if (c.controllerGoes) {
      h.scene().remove(*camera);
      h.seconds(sleep_cycle::kAsleep + sleep_cycle::kWaking + 1);  // the routine finds it gone and ends
      // The controller went with the camera, so d must not be read from here on.
      continue;
    }
    // With the second already run, this passes the sleeping time but not the waking time: morning
    // has to be there before the fade is over.
    h.seconds(sleep_cycle::kAsleep);
    EXPECT_TRUE(d->dan);
    EXPECT_EQ(d->weatherTime, 0);
    EXPECT_EQ(d->dayCount, 2) << "slept through the night: nightfall counted this day";
    // Lets the waking part run out too, with no fade object in the scene.
    h.seconds(sleep_cycle::kWaking + 0.5f);
  }
}

TEST(AdvertPacingPart, ADueAdvertWaitsForAServiceAndTheTimerStandsMeanwhile) {
  Harness h;
  display* d = nullptr;
  h.build([&](Scene& s) { d = &s.create("Main Camera").add<display>(); });
  // 3060 steps of 1/60 s make 51 s, one more than the fifty an advert takes, so rounding in the
  // summed time can't leave it just short.
  for (int i = 0; i < 60 * 51; ++i) advert_pacing::step(*d, 1.0f / 60.0f);
  ASSERT_TRUE(d->adReady);
  EXPECT_FALSE(advert_pacing::showIfDue(*d)) << "no advertising service on the camera: nothing to show";
  EXPECT_TRUE(d->adReady) << "the advert stays due for the next natural break";
  // A single large step, so that any time let through would show plainly in the timer.
  advert_pacing::step(*d, 10);
  EXPECT_EQ(d->adTimer, 0) << "no time gathers towards a second advert while one is due";
}

TEST(DragStatePart, AChestSlotsButtonOutlivesTheDragThatBeganOnIt) {
  Harness h;
  display* d = nullptr;
  Object* button = nullptr;
  h.build([&](Scene& s) {
    d = &s.create("Main Camera").add<display>();
    button = &s.create("slot", &s.canvas());
  });
  struct Case {
    const char* name;
    bool keepButton;
  } cases[] = {{"from the player's slots", false}, {"from a chest's slots", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drag_state::begin(*d, 4, *button, Sprite{});  // no indicator in this scene: the drag still counts
    EXPECT_TRUE(drag_state::active(*d));
    EXPECT_EQ(d->movObjectIndex, 4);
    drag_state::end(*d, c.keepButton);
    EXPECT_FALSE(drag_state::active(*d));
    // One check for both cases: the button must still be held when it is kept, and must no longer
    // be when it is not.
    EXPECT_EQ(d->movObjectButton.get() == button, c.keepButton);
  }
}

TEST(CraftingTotalsPart, TheOwnGridRecountsItsWoodAndLeavesTheTablesOtherTotalsAlone) {
  display d;
  Inventory carried;
  // Wood lies in two slots that are apart, 7 in slot 0 and 2 in slot 9, so the total of 9 needs
  // the whole inventory to be added up.
  carried.itemName[0] = "wood";
  carried.itemValue[0] = 7;
  carried.itemName[5] = "stone";
  carried.itemValue[5] = 4;
  carried.itemName[9] = "wood";
  carried.itemValue[9] = 2;
  crafting_totals::recount(d, carried);
  EXPECT_EQ(d.woodCountInInventory, 9);
  EXPECT_EQ(d.stoneCountInInventory, 4);

  // Wood is now 1 + 2 = 3. The stone is taken out as well, yet its total must stay at the old 4,
  // because only wood is recounted.
  carried.itemValue[0] = 1;
  carried.itemName[5] = "null";
  carried.itemValue[5] = 0;
  crafting_totals::recountOne(d, carried, "wood");
  EXPECT_EQ(d.woodCountInInventory, 3);
  EXPECT_EQ(d.stoneCountInInventory, 4) << "only the table's list recounts the other nine";
  EXPECT_EQ(crafting_totals::of(d, "apple"), nullptr) << "no recipe is made of apples";
}

TEST(CharacterStartPart, ASceneWithoutCharactersPlaysNoneAndKeepsRunning) {
  Harness h;
  display* d = nullptr;
  h.build([&](Scene& s) { d = &s.create("Main Camera").add<display>(); }, "Staza1");
  EXPECT_EQ(character_start::showChosenCharacter(*d), nullptr);
  EXPECT_FALSE(d->player);
  // Frames after the failed choice show that the controller's update copes with having no player.
  h.frames(3);
}

}  // namespace
