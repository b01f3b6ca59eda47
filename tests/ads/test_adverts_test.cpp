// The desktop's test adverts: what a tester sees at each placement, the close button, the rewarded
// advert's reward after its time on screen, the forced failures, and an advert that outlives a scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/test_adverts.hpp"
#include "engine/game_loop.hpp"
#include "engine/input.hpp"
#include "engine/physics.hpp"
#include "engine/time.hpp"
#include "engine/log.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "tests/support/harness.hpp"

namespace {
// Keeps the events as words in the order they were raised, so one comparison checks both which
// came and in what order. The hooks point back to this object, so it must stay where it is while
// they can fire.
struct Recorded {
  std::vector<std::string> events;
  AdvertClient::RewardedEvents hooks() {
    AdvertClient::RewardedEvents e;
    e.loaded = [this] { events.push_back("loaded"); };
    // The reason text is dropped, since the tests compare only the kinds of event.
    e.failedToLoad = [this](const std::string&) { events.push_back("failedToLoad"); };
    e.opening = [this] { events.push_back("opening"); };
    e.failedToShow = [this](const std::string&) { events.push_back("failedToShow"); };
    e.closed = [this] { events.push_back("closed"); };
    e.earnedReward = [this] { events.push_back("earnedReward"); };
    return e;
  }
};

struct TestAdvertsTest : ::testing::Test {
  Harness h;
  void SetUp() override {
    Log::setQuiet(true);
    // A second bare scene, with nothing but a camera, gives the scene-change test somewhere to go.
    GameLoop::get().defineScene("Other", 98, [](Scene& s) {
      Object& cam = s.create("Main Camera");
      cam.add<Camera>();
      s.setMainCamera(cam);
    });
    h.build([](Scene& s) {
      Object& cam = s.create("Main Camera");
      cam.add<Camera>();
      s.setMainCamera(cam);
    });
  }
  void TearDown() override { Log::setQuiet(false); }
  // False covers both an object that is hidden and one that doesn't exist, so the tests need not
  // know which way an advert leaves the screen.
  bool onScreen(const char* name) { return h.find(name) && h.find(name)->shown(); }
};
}  // namespace

TEST_F(TestAdvertsTest, AFullScreenAdvertCoversTheScreenUntilItsCloseButton) {
  TestAdverts adverts;
  adverts.loadInterstitial("full");
  EXPECT_TRUE(adverts.interstitialLoaded());
  adverts.showInterstitial();
  h.frames(1);
  EXPECT_TRUE(onScreen("testAdvert"));
  EXPECT_TRUE(onScreen("closeAdvert"));
  EXPECT_FALSE(adverts.interstitialLoaded()) << "used up, and one is on screen";
  // A point close to the corner shows that the cover reaches that far. The front entry is the
  // object that gets the touch.
  auto hits = h.scene().uiAt({5, 5});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front()->name, "testAdvert") << "it takes every touch";
  h.tap("closeAdvert");
  h.frames(1);
  EXPECT_FALSE(onScreen("testAdvert"));
  EXPECT_EQ(adverts.showing(), TestAdverts::Showing::Nothing);
  EXPECT_FALSE(adverts.interstitialLoaded()) << "until the next load";
  adverts.loadInterstitial("full");
  EXPECT_TRUE(adverts.interstitialLoaded());
}

// One case closes the advert after 1 second and the other a tenth of a second past the limit,
// which leaves room for frame rounding. The reward must come before the closing event.
TEST_F(TestAdvertsTest, ARewardedAdvertPaysOnlyAfterItsTimeOnScreen) {
  struct Case {
    float watched;
    std::vector<std::string> events;
  } cases[] = {{1.0f, {"loaded", "opening", "closed"}},
               {TestAdverts::kRewardAfterSeconds + 0.1f, {"loaded", "opening", "earnedReward", "closed"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watched);
    // A new client and a new record for each case keep one case's load and events out of the next.
    TestAdverts adverts;
    Recorded r;
    adverts.loadRewarded("rewarded", r.hooks());
    ASSERT_TRUE(adverts.rewardedLoaded());
    adverts.showRewarded();
    EXPECT_TRUE(onScreen("testAdvertCountdown"));
    h.seconds(c.watched);
    h.tap("closeAdvert");
    EXPECT_EQ(r.events, c.events);
    EXPECT_FALSE(adverts.rewardedLoaded()) << "one reward per advert";
  }
}

TEST_F(TestAdvertsTest, ForcedFailuresRaiseTheServicesFailureEvents) {
  {
    TestAdverts adverts(TestAdverts::Failure::Load);
    Recorded r;
    adverts.loadRewarded("rewarded", r.hooks());
    adverts.loadInterstitial("full");
    adverts.loadInterstitialAd("second");
    // Three loads fail, but only the rewarded one was given hooks, so a single event is recorded.
    EXPECT_EQ(r.events, (std::vector<std::string>{"failedToLoad"}));
    EXPECT_FALSE(adverts.interstitialLoaded());
    EXPECT_FALSE(adverts.isInterstitialReady("second"));
  }
  {
    // This kind of failure lets the load succeed, so "loaded" comes first and the fault appears
    // only on showing.
    TestAdverts adverts(TestAdverts::Failure::Show);
    Recorded r;
    adverts.loadRewarded("rewarded", r.hooks());
    adverts.showRewarded();
    adverts.loadInterstitial("full");
    adverts.showInterstitial();
    h.frames(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "failedToShow"}));
    EXPECT_FALSE(onScreen("testAdvert"));
  }
}

TEST_F(TestAdvertsTest, AnAdvertShownJustBeforeASceneChangeStaysOnTheNextScene) {
  TestAdverts adverts;
  adverts.loadInterstitialAd("second");
  EXPECT_TRUE(adverts.isInterstitialReady("second"));
  // Readiness is kept per name: loading "second" says nothing about "another".
  EXPECT_FALSE(adverts.isInterstitialReady("another"));
  adverts.showInterstitialAd("second");
  // No frame runs between showing the advert and this change, so the advert has to survive the
  // loss of the scene it was shown over before it was ever updated.
  GameLoop::get().loadNow("Other");
  h.frames(1);
  EXPECT_TRUE(onScreen("testAdvert"));
  h.tap("closeAdvert");
  h.frames(1);
  EXPECT_FALSE(onScreen("testAdvert"));
}

TEST_F(TestAdvertsTest, TheBannerShowsOnlyBetweenShowAndHide) {
  TestAdverts adverts;
  adverts.loadBanner("banner");
  EXPECT_FALSE(onScreen("testBanner"));
  adverts.showBanner();
  EXPECT_TRUE(onScreen("testBanner"));
  adverts.hideBanner();
  EXPECT_FALSE(onScreen("testBanner"));
}

TEST_F(TestAdvertsTest, TheGameStandsStillUnderAnAdvertThatCoversItUntilItCloses) {
  TestAdverts adverts;
  // The ball has nothing beneath it, so it falls whenever physics runs, and its height tells
  // whether the world is moving.
  Object& ball = h.scene().create("ball");
  ball.add<RigidBody>();
  ball.add<BoxCollider>(Vec2{1, 1});
  h.frames(1);
  // The press and the release each get a frame of their own, so the key is seen going down before
  // it comes up.
  auto pressBack = [&] {
    Input::keyDown(Key::Escape);
    h.frames(1);
    Input::keyUp(Key::Escape);
    h.frames(1);
  };

  adverts.loadInterstitial("full");
  adverts.showInterstitial();
  // Clock and height are read after the advert opens and before any further frame, so even one
  // frame of game time would show.
  double clock = Time::time();
  float height = ball.position().y;
  h.frames(60);
  EXPECT_DOUBLE_EQ(Time::time(), clock) << "game time ran under the advert";
  EXPECT_FLOAT_EQ(ball.position().y, height) << "physics ran under the advert";
  pressBack();  // a phone's back closes it, as its button does
  EXPECT_EQ(adverts.showing(), TestAdverts::Showing::Nothing);
  h.frames(30);
  EXPECT_GT(Time::time(), clock);
  EXPECT_LT(ball.position().y, height);

  // Paused while the advert covered the game (the pause panel shows one first): closing it leaves the
  // game paused.
  adverts.loadInterstitial("full");
  adverts.showInterstitial();
  // The scale becomes 0 while the advert is already up. Closing must therefore not simply set it
  // back to 1, or the paused game would start to run.
  Time::setTimeScale(0);
  h.tap("closeAdvert");
  EXPECT_TRUE(Time::stopped());
  clock = Time::time();
  h.frames(30);
  EXPECT_DOUBLE_EQ(Time::time(), clock);
  // The time scale is shared by the whole process, so it is returned to normal for the next test.
  Time::setTimeScale(1);
}
