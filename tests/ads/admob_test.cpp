// The advert wrappers over recording fakes of the two services: what each scene requests, the
// rewarded advert's events and coins, the full-screen reload, and nothing at all on the desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store.hpp"
#include "engine/time.hpp"
#include "tests/ads/advert_fixture.hpp"

using namespace advert_test;

// The whole call list is compared, so the order counts, and so does the absence of a request: the
// game scene must not load a rewarded advert, and the desktop cases expect an empty list.
TEST(AdmobRequests, EachSceneAsksForItsOwnAdvertsWithThePhoneSystemsPlacements) {
  struct Case {
    const char* name;
    PlatformKind kind;
    const char* scene;
    std::vector<std::string> calls;
  } cases[] = {
      {"android menu", PlatformKind::Android, "Menu", {"loadRewarded:rewarded-android", "loadInterstitial:full-android"}},
      {"ios menu", PlatformKind::IPhone, "Menu", {"loadRewarded:rewarded-ios", "loadInterstitial:full-ios"}},
      {"android game", PlatformKind::Android, "Game",
       {"loadBanner:banner-android", "hideBanner", "loadInterstitial:full-android"}},
      {"desktop menu", PlatformKind::Other, "Menu", {}},
      {"desktop game", PlatformKind::Other, "Game", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own Adverts, because the constructor sets the platform before the scene
    // is built and the destructor sets it back.
    Adverts w(c.kind);
    w.build(c.scene);
    EXPECT_EQ(w.first->calls, c.calls);
    EXPECT_EQ(w.ads->canContinue, c.kind != PlatformKind::Other);
  }
}

TEST(AdmobRequests, AnEmptyPlacementRequestsNothing) {
  Adverts w;
  // The placements are emptied after the constructor has filled them and before build, during
  // which the requests are made.
  serviceSettings().bannerPlacement = {};
  serviceSettings().rewardedPlacement = {};
  w.build("Game");
  // Without a banner placement the hideBanner call goes too, not only the load.
  EXPECT_EQ(w.first->calls, (std::vector<std::string>{"loadInterstitial:full-android"}));
  w.first->calls.clear();
  w.build("Menu");
  EXPECT_EQ(w.first->calls, (std::vector<std::string>{"loadInterstitial:full-android"}));
  // The client reports an advert as ready, so the missing show can only come from the empty
  // placement.
  w.first->rewardedReady = true;
  w.ads->ShowRewardedAd();
  EXPECT_EQ(w.first->count("showRewarded"), 0) << "no rewarded advert exists";
}

TEST(AdmobOnTheDesktop, ShowsAndRequestsNothing) {
  Adverts w(PlatformKind::Other);
  w.build("Game");
  w.ads->showInit();
  w.ads->ShowBanner();
  w.ads->HideBanner();
  w.ads->loadNewAd();
  // Three seconds is longer than the two-second reload delay, so a reload started by showInit
  // would show up in the calls.
  w.h.seconds(3);
  EXPECT_FALSE(w.ads->interstitialLoaded()) << "even when the client would say so";
  EXPECT_FALSE(w.ads->loadGo);
  EXPECT_TRUE(w.first->calls.empty());
  w.build("Menu");
  EXPECT_FALSE(w.watchButton->shownSelf());
  EXPECT_TRUE(w.first->calls.empty());
  // The lovin pointer is set only by a "Menu" build, so this check has to follow the second build.
  EXPECT_FALSE(w.lovin->canContinue);
}

TEST(AdmobBanner, IsShownOnlyBetweenShowAndHide) {
  Adverts w;
  w.build("Game");
  // Building the game scene already loads and hides a banner; clearing leaves just the calls made
  // by this test.
  w.first->calls.clear();
  w.ads->ShowBanner();
  w.ads->HideBanner();
  EXPECT_EQ(w.first->calls, (std::vector<std::string>{"showBanner", "hideBanner"}));
}

// The first show is at 0 s and the second at 1.0 s. Nothing is loaded by 1.9 s and one load is
// there by 2.1 s; a restarted timer would not load before 3.0 s.
TEST(AdmobFullScreen, TwoQuickShowsReloadOnceTwoSecondsAfterTheFirst) {
  Adverts w;
  w.build("Game");
  w.first->calls.clear();
  w.ads->showInit();
  w.h.seconds(1.0f);
  w.ads->showInit();  // does not restart the timer
  w.h.seconds(0.9f);
  EXPECT_EQ(w.first->count("loadInterstitial:full-android"), 0);
  w.h.seconds(0.2f);
  EXPECT_EQ(w.first->count("loadInterstitial:full-android"), 1);
  // Both shows reach the client, although they share one reload.
  EXPECT_EQ(w.first->count("showInterstitial"), 2);
  EXPECT_FALSE(w.ads->loadGo);
  w.h.seconds(3);
  EXPECT_EQ(w.first->count("loadInterstitial:full-android"), 1) << "nothing is retried";
}

TEST(AdmobFullScreen, TheReloadWaitsWhileTheGameIsPaused) {
  Adverts w;
  w.build("Game");
  w.first->calls.clear();
  w.ads->showInit();
  Time::setTimeScale(0);
  // Five seconds at time scale 0 add nothing to the reload's wait. After the scale returns to 1
  // the wait still needs its two seconds, which the 2.1 below covers.
  w.h.seconds(5);
  EXPECT_EQ(w.first->count("loadInterstitial:full-android"), 0);
  Time::setTimeScale(1);
  w.h.seconds(2.1f);
  EXPECT_EQ(w.first->count("loadInterstitial:full-android"), 1);
}

// ---- the rewarded advert ----------------------------------------------------------------------------

struct AdmobRewarded : ::testing::Test {
  Adverts w;
  void SetUp() override {
    Log::setQuiet(true);
    // The coin count is static and outlives a test. Zeroing it means that the 120 seen after build
    // must have been read from the store.
    display::globalCoins = 0;
    // The balance has to be stored before build, since the menu picks it up while it starts.
    w.h.store().setInt("globalCoins", 120);
    w.build("Menu");
  }
  void TearDown() override { Log::setQuiet(false); }
  // The default of -1 tells a missing entry apart from a stored balance of 0.
  int stored() { return w.h.store().getInt("globalCoins", -1); }
};

// Follows one advert from loading to payment. Each reward adds 50, from 120 to 170 to 220, and
// must reach the static count, the store and the text on screen alike.
TEST_F(AdmobRewarded, LoadedShowsTheButtonAndEachRewardPaysExactlyFifty) {
  ASSERT_EQ(display::globalCoins, 120);
  EXPECT_FALSE(w.watchButton->shownSelf());
  w.first->rewarded.loaded();
  EXPECT_EQ(Log::lastLine().find("HandleRewardedAdLoaded event received") != std::string::npos, true) << Log::lastLine();
  EXPECT_TRUE(w.ads->rewardedLoaded);
  EXPECT_TRUE(w.watchButton->shownSelf());

  // The loaded event does not make the fake client ready. ShowRewardedAd goes by the client's own
  // answer, so the flag is set separately.
  w.first->rewardedReady = true;
  w.ads->ShowRewardedAd();
  EXPECT_EQ(w.first->count("showRewarded"), 1);
  w.first->rewarded.opening();
  w.first->rewarded.earnedReward();
  EXPECT_EQ(display::globalCoins, 170);
  EXPECT_EQ(stored(), 170);
  EXPECT_EQ(w.coins->text, "170");
  // It is the reward that hides the button: in the test of an advert closed early, opening and
  // closing leave it shown.
  EXPECT_FALSE(w.watchButton->shownSelf());
  w.first->rewarded.earnedReward();  // a second reward the player earned
  EXPECT_EQ(stored(), 220);
  EXPECT_EQ(w.coins->text, "220");
}

TEST_F(AdmobRewarded, ARewardOnAFullBalanceKeepsItAtTheLimit) {
  // From 20 below the limit a reward of 50 would overshoot by 30; at the limit none of it fits.
  // Both must end exactly at the limit.
  for (int before : {display::kMaxCoins - 20, display::kMaxCoins}) {
    SCOPED_TRACE(before);
    // Only the static count is changed here. The store still holds 120 in the first round, so
    // reaching the limit shows that the reward is added to the count in memory and then saved.
    display::globalCoins = before;
    w.first->rewarded.earnedReward();
    EXPECT_EQ(display::globalCoins, display::kMaxCoins);
    EXPECT_EQ(stored(), display::kMaxCoins);
    EXPECT_EQ(w.coins->text, std::to_string(display::kMaxCoins));
  }
}

TEST_F(AdmobRewarded, ClosedBeforeTheRewardPaysNothingAndKeepsTheButton) {
  w.first->rewarded.loaded();
  w.first->rewardedReady = true;
  w.ads->ShowRewardedAd();
  w.first->rewarded.opening();
  w.first->rewarded.closed();
  EXPECT_NE(Log::lastLine().find("HandleRewardedAdClosed event received"), std::string::npos) << Log::lastLine();
  EXPECT_EQ(display::globalCoins, 120);
  EXPECT_EQ(stored(), 120);
  EXPECT_TRUE(w.watchButton->shownSelf());
}

TEST_F(AdmobRewarded, FailuresAreLoggedWithTheServicesMessageAndChangeNothing) {
  w.first->rewarded.failedToLoad("No fill");
  EXPECT_NE(Log::lastLine().find("HandleRewardedAdFailedToLoad event received with message: No fill"), std::string::npos)
      << Log::lastLine();
  EXPECT_FALSE(w.watchButton->shownSelf());
  EXPECT_FALSE(w.ads->rewardedLoaded);
  w.first->rewarded.failedToShow("Internal error");
  EXPECT_NE(Log::lastLine().find("HandleRewardedAdFailedToShow event received with message: Internal error"),
            std::string::npos)
      << Log::lastLine();
  EXPECT_EQ(stored(), 120);
}

TEST_F(AdmobRewarded, IsShownOnlyWhenTheClientHasOneLoaded) {
  w.first->rewardedReady = false;
  w.ads->ShowRewardedAd();
  EXPECT_EQ(w.first->count("showRewarded"), 0);
}

TEST_F(AdmobRewarded, AnEventAfterTheMenuIsGoneIsDropped) {
  // The handlers are copied while the menu's wrapper is alive, so the calls below reach that
  // wrapper's handlers after it is gone. They must do nothing; a payment would make the stored 120
  // into 170.
  auto events = w.first->rewarded;
  w.build("Game");  // the menu and its wrapper are gone
  events.loaded();
  events.earnedReward();
  EXPECT_EQ(stored(), 120);
}

// ---- the second service ------------------------------------------------------------------------------

TEST(AppLovinStart, StartsTheServiceAndAsksForItsFullScreenAdvertAtOnce) {
  struct Case {
    PlatformKind kind;
    const char* placement;
  } cases[] = {{PlatformKind::Android, "0123456789abcdef"}, {PlatformKind::IPhone, "fedcba9876543210"}};
  for (const Case& c : cases) {
    Adverts w(c.kind);
    w.build("Menu");
    // The order is part of the check: the handler is set before initialize, and the advert is
    // requested last.
    EXPECT_EQ(w.second->calls, (std::vector<std::string>{"setInitializedHandler", "setSdkKey:key-86", "setUserId:USER_ID",
                                                         "initialize", std::string("loadInterstitialAd:") + c.placement}));
    EXPECT_TRUE(w.lovin->canContinue);
    EXPECT_EQ(w.lovin->initAdId, c.placement);
  }
}

// Unlike the first service, this one is still started on the desktop; only the advert request is
// left out.
TEST(AppLovinStart, OnTheDesktopAsksForNoAdvert) {
  Adverts w(PlatformKind::Other);
  w.build("Menu");
  EXPECT_EQ(w.second->calls, (std::vector<std::string>{"setInitializedHandler", "setSdkKey:key-86", "setUserId:USER_ID",
                                                       "initialize"}));
  EXPECT_FALSE(w.lovin->canContinue);
}

// With no advert ready, showInit neither calls the client nor starts a reload. With one ready,
// loadGo stays true from the show until the reload two seconds later.
TEST(AppLovinShow, ShowsOnlyAReadyAdvertAndReloadsTwoSecondsLater) {
  Adverts w;
  w.build("Menu");
  w.second->calls.clear();
  w.second->ready = false;
  EXPECT_FALSE(w.lovin->CheckInitLoaded());
  w.lovin->showInit();
  EXPECT_TRUE(w.second->calls.empty());
  EXPECT_FALSE(w.lovin->loadGo);

  w.second->ready = true;
  EXPECT_TRUE(w.lovin->CheckInitLoaded());
  w.lovin->showInit();
  EXPECT_EQ(w.second->calls, (std::vector<std::string>{"showInterstitialAd:0123456789abcdef"}));
  EXPECT_TRUE(w.lovin->loadGo);
  w.h.seconds(2.1f);
  EXPECT_EQ(w.second->count("loadInterstitialAd:0123456789abcdef"), 1);
  EXPECT_FALSE(w.lovin->loadGo);
}
