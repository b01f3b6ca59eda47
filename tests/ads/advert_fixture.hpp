/*
 * Builds a small scene in which the advert wrappers run against recording fakes, so that a test
 * can compare the exact calls they made. Constructing Adverts installs the fakes, the platform and
 * the placements as global settings; build then creates the scene, whose components read them as
 * they start. A test therefore changes the platform or a placement before build, then fires events
 * or calls the wrappers, and reads the results from the fakes, the button and the coin text. The
 * clients and the platform are global, so two Adverts must not be alive at once.
 */
#pragma once
// A scene with just what the advert wrappers work with: the main camera carrying `display`, `admob`
// and (in the menu) `AppLovin`, the coin count and the rewarded-advert button; both services' clients
// are recording fakes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AppLovin.hpp"
#include "ads/admob.hpp"
#include "ads/advert_client.hpp"
#include "ads/applovin_client.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "game/service_settings.hpp"
#include "tests/support/harness.hpp"

namespace advert_test {

struct Adverts {
  Harness h;
  std::shared_ptr<FakeAdvertClient> first = std::make_shared<FakeAdvertClient>();
  std::shared_ptr<FakeAppLovinClient> second = std::make_shared<FakeAppLovinClient>();
  // These pointers belong to the scene and are null until build fills them. A later build replaces
  // the scene, and lovin is set again only when that scene is "Menu".
  display* d = nullptr;
  admob* ads = nullptr;
  AppLovin* lovin = nullptr;
  Object* watchButton = nullptr;
  Text* coins = nullptr;

  explicit Adverts(PlatformKind kind = PlatformKind::Android) {
    Platform::setKind(kind);
    setAdvertClient(first);
    setAppLovinClient(second);
    ServiceSettings& s = serviceSettings();
    s.interstitialPlacement = {"full-android", "full-ios"};
    s.bannerPlacement = {"banner-android", "banner-ios"};
    s.rewardedPlacement = {"rewarded-android", "rewarded-ios"};
    s.appLovinKey = "key-86";
    s.appLovinInterstitialPlacement = {"0123456789abcdef", "fedcba9876543210"};
  }
  // Clients and platform are put back so that the next test does not inherit them; the service
  // settings are left as they are.
  ~Adverts() {
    setAdvertClient(nullptr);
    setAppLovinClient(nullptr);
    Platform::setKind(PlatformKind::Other);
  }

  /// "Menu" or another name (a game scene).
  Adverts& build(const std::string& sceneName) {
    h.build(
        [this, sceneName](Scene& s) {
          Object& cam = s.create("Main Camera");
          cam.add<Camera>();
          s.setMainCamera(cam);
          d = &cam.add<display>();
          ads = &cam.add<admob>();
          if (sceneName == "Menu") lovin = &cam.add<AppLovin>();
          Object& coinText = s.create("coinText", &s.canvas());
          coinText.add<UiRect>();
          coins = &coinText.add<Text>();
          d->coinText = coins;
          watchButton = &s.create("watchAdButton", &s.canvas());
          watchButton->add<UiRect>();
          // The button starts hidden, so a test that finds it shown knows that the rewarded
          // advert's loaded event did it.
          watchButton->hide();
          d->watchAdButton = watchButton;
        },
        sceneName);
    // One frame lets the components start, so their first requests are recorded by the time build
    // returns.
    h.frames(1);
    return *this;
  }
};

}  // namespace advert_test
