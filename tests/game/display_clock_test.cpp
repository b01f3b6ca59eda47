// The day clock: the hour rule, the clock's frame-rate dependent steps, nightfall with its coins and
// zombies, daybreak, and the pacing of full-screen adverts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "game/day_clock.hpp"
#include "tests/game/controller_fixture.hpp"

using namespace controller_test;

namespace {

TEST(HourRule, TextByClockValue) {
  struct Case {
    float clock;
    bool day;
    const char* text;
  } cases[] = {
      {0, true, "01:00 PM"},        {1.3f, true, "01:00 PM"},     {1.5f, true, "02:00 PM"},
      {22.4f, true, "09:00 PM"},    {22.6f, true, "9:00 PM"},     {23.7f, true, "10:00 PM"},
      {30, true, "12:00 PM"},       {29.99f, false, "01:00 AM"},  {15, false, "06:00 AM"},
      {7.6f, false, "09:00 AM"},    {7.4f, false, "9:00 AM"},     {0.01f, false, "12:00 AM"},
      {-0.01f, false, "12:00 AM"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(day_clock::hourText(c.clock, c.day), c.text) << c.clock << (c.day ? " by day" : " by night");
}

/// The largest float clock value whose v = clock x 0.36 (in float) is exactly `half`.
float clockGiving(float half, bool day) {
  // Solves the formula backwards for a starting point. 0.36 has no exact float, so the result may
  // miss the half by a rounding error.
  float start = day ? half / 0.36f : 30.0f - half / 0.36f;
  // Tries every float in a window of 0.002 around the start, going upwards, and stops at the first
  // that matches. The 100 only gives nextafter its direction.
  for (float c = start - 0.001f; c < start + 0.001f; c = std::nextafter(c, 100.0f)) {
    float v = day ? c * 0.36f : (30.0f - c) * 0.36f;
    if (v == half) return c;
  }
  // NaN marks that no float in the window gives the half exactly. The caller checks for it before
  // using the clock.
  return NAN;
}

TEST(HourRule, AHalfRoundsToTheEvenNeighbour) {
  struct Case {
    float half;
    bool day;
    const char* text;
  } cases[] = {{2.5f, true, "03:00 PM"}, {5.5f, true, "07:00 PM"}, {4.5f, false, "05:00 AM"}, {9.5f, false, "11:00 AM"}};
  for (const Case& c : cases) {
    float clock = clockGiving(c.half, c.day);
    ASSERT_FALSE(std::isnan(clock)) << "no float clock gives exactly v = " << c.half << ": the case tests nothing";
    EXPECT_EQ(day_clock::hourText(clock, c.day), c.text) << "v = " << c.half;
  }
}

TEST(DayClock, StepsFollowTheFrameRate) {
  // A step falls once more than 0.04 s of frame time gathered, and moves the clock by a quarter of the
  // frame time of its own frame only.
  struct Case {
    float dt;
    int frames;
    float clock;
  } cases[] = {{1 / 60.0f, 600, 200 * 0.25f / 60}, {1 / 30.0f, 300, 150 * 0.25f / 30}, {0.05f, 200, 200 * 0.0125f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    Controller w;
    w.build();
    w.h.frames(c.frames, c.dt);
    EXPECT_NEAR(w.d->weatherTime, c.clock, 1e-3);
    EXPECT_TRUE(w.d->dan);
  }
}

TEST(DayClock, LabelShowsTheHourBeforeTheStep) {
  Controller w;
  w.build();
  // An empty label shows whether a step has written to it: the clock writes the hour only when it
  // steps.
  w.d->clockText->text = "";
  w.h.frames(2, 1 / 60.0f);
  EXPECT_EQ(w.d->clockText->text, "") << "no step in the first two frames at 60 fps";
  w.h.frames(1, 1 / 60.0f);
  EXPECT_EQ(w.d->clockText->text, "01:00 PM");
  // Just below the point where the leading zero goes. The three frames make one step, and its
  // label still comes from 22.49.
  w.d->weatherTime = 22.49f;
  w.h.frames(3, 1 / 60.0f);
  EXPECT_EQ(w.d->clockText->text, "09:00 PM");
  // 40 steps of 0.25 / 60 add about 0.17, which takes the clock to roughly 22.66.
  w.h.frames(3 * 40, 1 / 60.0f);  // past 22.5
  EXPECT_EQ(w.d->clockText->text, "9:00 PM");
}

TEST(DayClock, CoinsStayWithinTheBalanceLimitWhenReadAndWhenPaid) {
  struct Case {
    const char* name;
    int stored;
    int read;  // the balance after creation
  } cases[] = {{"ordinary", 100, 100},
               {"at the limit", display::kMaxCoins, display::kMaxCoins},
               {"the int maximum", INT_MAX, display::kMaxCoins},
               {"negative", -5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controller w;
    // Written from inside the build because the balance is read at creation, which comes after it.
    w.extra = [&](Scene&) { w.h.store().setInt("globalCoins", c.stored); };
    w.build();
    w.h.frames(1, 0.05f);
    EXPECT_EQ(display::globalCoins, c.read);
    w.d->nightfall();  // pays 70 to 89: never past the limit, never an overflow
    // The smallest payment is 70. Near the limit the sum is cut to the limit, so the lower bound
    // has to be cut as well.
    EXPECT_GE(display::globalCoins, std::min(c.read + 70, display::kMaxCoins));
    EXPECT_LE(display::globalCoins, display::kMaxCoins);
    EXPECT_EQ(w.h.store().getInt("globalCoins", -1), display::globalCoins);
  }
}

TEST(DayClock, NightfallCountsTheDayPaysCoinsAndBringsZombies) {
  Controller w;
  w.extra = [&w](Scene&) { w.h.store().setInt("globalCoins", 100); };
  w.build();
  w.h.frames(1, 0.05f);  // the start-up step
  ASSERT_EQ(display::globalCoins, 100);
  // One frame of 0.05 s adds 0.0125 and takes the clock to 30.0075, so the day ends on exactly the
  // next frame.
  w.d->weatherTime = 29.995f;
  w.h.frames(1, 0.05f);
  EXPECT_FALSE(w.d->dan);
  EXPECT_EQ(w.d->clockText->text, "12:00 PM") << "the step's label is from before it";
  EXPECT_EQ(w.d->dayCount, 2);
  EXPECT_EQ(w.d->dayText->text, "DAY 2");
  int coins = w.h.store().getInt("globalCoins", 0);
  EXPECT_EQ(coins, display::globalCoins) << "stored at once";
  // 100 stored plus 70 to 89 paid.
  EXPECT_GE(coins, 170);
  EXPECT_LE(coins, 189);
  EXPECT_GE(w.zombies(), 6);
  EXPECT_LE(w.zombies(), 7);
  EXPECT_EQ(w.d->zombiesCount, w.zombies());

  w.h.frames(1, 0.05f);
  EXPECT_EQ(w.d->clockText->text, "01:00 AM");
  EXPECT_LT(w.d->weatherTime, 30) << "by night the clock counts down";
}

/// The in-memory store, noting which keys were written inside transactions that wait for the disk and
/// which inside those that do not.
class SyncNotingStore : public KeyValueStore {
public:
  // Keys in the order they were written, with repeats kept, so a test can compare the whole list
  // and also catch extra writes.
  std::vector<std::string> synced, unsynced;

  int getInt(const std::string& k, int f) const override { return inner_->getInt(k, f); }
  float getFloat(const std::string& k, float f) const override { return inner_->getFloat(k, f); }
  std::string getString(const std::string& k, const std::string& f) const override { return inner_->getString(k, f); }
  bool hasKey(const std::string& k) const override { return inner_->hasKey(k); }
  // The comma operator notes the key first and then passes the write on. The other writing methods
  // do the same.
  void setInt(const std::string& k, int v) override { note(k), inner_->setInt(k, v); }
  void setFloat(const std::string& k, float v) override { note(k), inner_->setFloat(k, v); }
  void setString(const std::string& k, const std::string& v) override { note(k), inner_->setString(k, v); }
  void deleteKey(const std::string& k) override { note(k), inner_->deleteKey(k); }
  // Clearing everything has no single key, so it is noted as "*".
  void deleteAll() override { note("*"), inner_->deleteAll(); }
  // Leaves the depth alone, so writes made in here count as synced unless an unsynced transaction
  // is already open around it.
  bool transaction(const std::function<void()>& writes) override { return inner_->transaction(writes); }
  bool transactionWithoutSync(const std::function<void()>& writes) override {
    // A counter and not a flag, so that the end of a nested transaction does not mark the outer
    // one's remaining writes as synced.
    unsyncedDepth_++;
    bool ok = inner_->transaction(writes);
    unsyncedDepth_--;
    return ok;
  }

private:
  // A write outside any transaction also lands in synced, so only the unsynced route keeps a key
  // out of that list.
  void note(const std::string& k) { (unsyncedDepth_ > 0 ? unsynced : synced).push_back(k); }
  std::unique_ptr<KeyValueStore> inner_ = KeyValueStore::openMemory();
  int unsyncedDepth_ = 0;
};

// A synced commit of the coins stalled a nightfall frame now and then for tens of milliseconds.
TEST(DayClock, NightfallStoresTheCoinsWithoutWaitingForTheDisk) {
  Controller w;
  auto noting = std::make_unique<SyncNotingStore>();
  // The raw pointer is taken before the move, because the store's new owner holds the unique_ptr
  // from then on. It stays valid while this store is the one in use.
  SyncNotingStore* keys = noting.get();
  setStore(std::move(noting));
  w.build();
  w.h.frames(1, 0.05f);
  w.d->weatherTime = 29.995f;
  w.h.frames(1, 0.05f);
  ASSERT_EQ(w.d->dayCount, 2);
  // Compares the whole list: one write of this one key, and nothing else saved on the way.
  EXPECT_EQ(keys->unsynced, std::vector<std::string>{"globalCoins"});
  EXPECT_EQ(keys->synced, std::vector<std::string>{});
  EXPECT_EQ(store().getInt("globalCoins"), display::globalCoins);
}

TEST(DayClock, ZombiesComeToTheLimitOfTen) {
  struct Case {
    int alive;
    int newMin, newMax;
  } cases[] = {{0, 6, 7}, {3, 6, 7}, {4, 6, 6}, {9, 1, 1}, {10, 0, 0}, {12, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("alive " + std::to_string(c.alive));
    // Several seeds, since whether 6 or 7 come is left to chance.
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      Controller w(seed);
      w.build();
      w.h.frames(1);
      // Only the count is set and no zombies are placed, so those found in the container
      // afterwards are all new.
      w.d->zombiesCount = c.alive;
      w.d->nightfall();
      int made = w.zombies();
      EXPECT_GE(made, c.newMin);
      EXPECT_LE(made, c.newMax);
      EXPECT_EQ(w.d->zombiesCount, c.alive + made);
    }
  }
}

TEST(DayClock, ZombiesFallFromHighUpNeverNearThePlayer) {
  // The middle of the world and places near both ends, which lie at -150 x 1.6 = -240 and 149 x
  // 1.6 = 238.4. Near an end, keeping away from the player must not push a zombie out of the
  // world.
  for (float heroX : {0.0f, 200.0f, -235.0f}) {
    SCOPED_TRACE(heroX);
    Controller w;
    w.build();
    w.h.frames(1);
    Object* hero = w.d->player.get();
    hero->setPosition(Vec3(heroX, 0, 0));
    std::set<int> columns;
    for (int night = 0; night < 12; ++night) {
      // New zombies are added behind the existing children, so the loop below looks at this
      // night's alone.
      int before = w.folder->childCount();
      // Without this the zombies of earlier nights would use up the limit of ten and later nights
      // would send none.
      w.d->zombiesCount = 0;
      w.d->nightfall();
      for (int i = before; i < w.folder->childCount(); ++i) {
        Object* z = w.folder->child(i);
        ASSERT_EQ(z->name, "zombie1(Clone)");
        EXPECT_TRUE(z->shown());
        Vec3 p = z->position();
        EXPECT_FLOAT_EQ(p.y, 16);
        int column = int(std::lround(p.x / 1.6f));
        EXPECT_NEAR(p.x, column * 1.6f, 1e-3);
        EXPECT_GE(column, -150);
        EXPECT_LE(column, 149) << "column 150 lies outside the world: such a zombie falls for ever";
        // With columns 1.6 apart, a player at 0 has no zombie nearer than column 10, at 16.
        EXPECT_GT(std::fabs(p.x - heroX), 15) << "column " << column;
        columns.insert(column);
      }
    }
    // Twelve nights bring at least 72 zombies, so more than 30 different columns show that they
    // are spread out and not sent to a few fixed places.
    EXPECT_GT(columns.size(), 30u);
  }
}

TEST(DayClock, ZombiesComeFromEveryColumnOfTheWorldAndNoOther) {
  Controller w;
  w.build();
  w.h.frames(1);
  w.d->player->setPosition(Vec3(0, 0, 0));
  std::set<int> columns;
  // At least 1200 zombies for some 300 columns, enough to expect the two outermost to be hit. The
  // fixture's default seed is used.
  for (int night = 0; night < 200; ++night) {
    int before = w.folder->childCount();
    w.d->zombiesCount = 0;
    w.d->nightfall();
    for (int i = before; i < w.folder->childCount(); ++i) columns.insert(int(std::lround(w.folder->child(i)->position().x / 1.6f)));
  }
  // A set is ordered, so its first and last entries are the extremes, and a single zombie beyond
  // either end would show.
  EXPECT_EQ(*columns.begin(), -150);
  EXPECT_EQ(*columns.rbegin(), 149);
}

// Frames of 0.06 s and 0.041 s in turn: the first night step after nightfall left the clock above 30,
// and nightfall came again the next frame (a second day counted, more coins, more zombies).
TEST(DayClock, UnevenFramesBringEachNightfallOnceADayApart) {
  Controller w;
  w.build();
  w.h.frames(1, 0.05f);
  // The first frame adds 0.06 / 4 = 0.015 and takes the clock to 30.005, so the first nightfall
  // comes at 0.06 s.
  w.d->weatherTime = 29.99f;
  std::vector<std::pair<int, double>> days;  // the day count and the game time at which it came
  double time = 0;
  for (int i = 0; time < 250; ++i) {
    float dt = i % 2 == 0 ? 0.06f : 0.041f;
    int before = w.d->dayCount;
    w.h.frames(1, dt);
    time += dt;
    if (w.d->dayCount != before) days.push_back({w.d->dayCount, time});
  }
  // 250 s hold the nightfall at the start and the one 240 s later, but no third. A repeated
  // nightfall would make the list longer.
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].first, 2);
  EXPECT_LT(days[0].second, 0.1);
  EXPECT_EQ(days[1].first, 3);
  // Every frame steps the clock by a quarter of its time: 30 down and 30 up take 240 s.
  EXPECT_NEAR(days[1].second - days[0].second, 240, 1);
}

TEST(DayClock, DayBreaksWhenTheNightClockPassesZero) {
  Controller w;
  w.build();
  w.h.frames(1, 0.05f);
  w.d->dan = false;
  // Each frame takes off 0.0125: the first leaves 0.0075 and it is still night, the second passes
  // below 0 and day breaks.
  w.d->weatherTime = 0.02f;
  w.h.frames(1, 0.05f);
  EXPECT_FALSE(w.d->dan);
  w.h.frames(1, 0.05f);
  EXPECT_TRUE(w.d->dan);
  EXPECT_EQ(w.d->dayCount, 1) << "only nightfall counts days";
  float broke = w.d->weatherTime;
  w.h.frames(1, 0.05f);
  EXPECT_GT(w.d->weatherTime, broke) << "by day the clock rises again";
}

TEST(AdvertPacing, AFullScreenAdvertIsAllowedOncePerFiftySeconds) {
  Controller w;
  w.build();
  w.h.seconds(49.9f, 0.05f);
  EXPECT_FALSE(w.d->adReady);
  w.h.seconds(0.2f, 0.05f);
  EXPECT_TRUE(w.d->adReady);
  EXPECT_EQ(w.d->adTimer, 0);
  // Longer than a whole interval, so a timer that kept running would show up here.
  w.h.seconds(80, 0.05f);
  EXPECT_TRUE(w.d->adReady);
  EXPECT_EQ(w.d->adTimer, 0) << "the timer stands while an advert may be shown";
  // Clears the flag by hand, so the wait starts again from 0 and 49.9 s are once more too short.
  w.d->adReady = false;
  w.h.seconds(49.9f, 0.05f);
  EXPECT_FALSE(w.d->adReady);
}

TEST(DayClock, TheMenuControllerKeepsNoClock) {
  Controller w;
  // Set before the build, which passes the name on to the harness. Everything else is the same as
  // in the game scene.
  w.sceneName = "Menu";
  w.build();
  // The same 200 frames move the clock to 2.5 in the game scene. Here the day count also stays at
  // 0, where the game scene starts at 1.
  w.h.frames(200, 0.05f);
  EXPECT_EQ(w.d->weatherTime, 0);
  EXPECT_EQ(w.d->dayCount, 0);
  EXPECT_EQ(w.d->player.get(), nullptr);
}

}  // namespace
