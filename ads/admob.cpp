/*
 * Requests a scene's adverts as the component is created, shows them when asked, and fetches a new
 * full-screen one a while after a showing. Everything goes through one process-wide client that
 * can be swapped, while placements and reload state belong to the component. The phone check in
 * created() decides whether anything happens at all. News of the rewarded advert returns through
 * callbacks, which reveal or hide the watch button and pay the coins.
 */
#include "ads/admob.hpp"

#include "ads/advert_client.hpp"
#include "ads/reload_timer.hpp"
#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/platform.hpp"
#include "engine/ref.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "game/coin_balance.hpp"
#include "game/display.hpp"
#include "game/service_settings.hpp"

namespace {
constexpr const char* kTag = "ADS";

std::shared_ptr<AdvertClient>& installedClient() {
  static std::shared_ptr<AdvertClient> client = std::make_shared<DesktopAdvertClient>();
  return client;
}
}  // namespace

AdvertClient& advertClient() { return *installedClient(); }
// The old client is destroyed here unless something else still holds it, so don't keep a reference
// from advertClient() across this call.
void setAdvertClient(std::shared_ptr<AdvertClient> client) {
  installedClient() = client ? std::move(client) : std::make_shared<DesktopAdvertClient>();
}

void admob::fields(Fields& f) const {
  f.add("interstitial", interstitial);
  f.add("banner", banner);
  f.add("rewarded", rewarded);
  f.add("loadGo", loadGo);
  f.add("canContinue", canContinue);
  f.add("rewardedLoaded", rewardedLoaded);
  f.add("loadTimer", loadTimer);
}

void admob::created() {
  canContinue = false;
  rewardedLoaded = false;
  PlatformKind kind = Platform::kind();
  // Any other system: nothing is requested at all.
  if (kind != PlatformKind::Android && kind != PlatformKind::IPhone) return;
  interstitial = serviceSettings().interstitialPlacement.forPhone(kind);
  // Must be set before the two requests below, which return at once while it is false.
  canContinue = true;
  // "Menu" gets the rewarded advert and any other scene the banner; the full-screen request after
  // this is made for both.
  if (object().scene().name() != "Menu")
    RequestBanner();
  else
    RequestRewarded();
  advertClient().loadInterstitial(interstitial);
}

void admob::update() {
  // With frames of 0.5 s the timer reads 2.0 on the fourth frame, which is not yet past the limit,
  // so the request goes out on the fifth.
  if (fullScreenReloadDue(loadGo, loadTimer, Time::deltaTime())) loadNewAd();
}

void admob::showInit() {
  if (!canContinue) return;
  advertClient().showInterstitial();
  // Starts the wait counted in update(). The timer is not cleared here, so a second showing during
  // the wait does not restart it.
  loadGo = true;
}

bool admob::interstitialLoaded() const { return canContinue && advertClient().interstitialLoaded(); }

void admob::ShowBanner() {
  if (canContinue) advertClient().showBanner();
}

void admob::HideBanner() {
  if (canContinue) advertClient().hideBanner();
}

void admob::loadNewAd() {
  if (canContinue) advertClient().loadInterstitial(interstitial);
}

void admob::RequestBanner() {
  if (!canContinue) return;
  const std::string& id = serviceSettings().bannerPlacement.forPhone(Platform::kind());
  if (id.empty()) return;
  banner = id;
  advertClient().loadBanner(id);
  advertClient().hideBanner();  // seen only while the large inventory is open
}

void admob::RequestRewarded() {
  if (!canContinue) return;
  const std::string& id = serviceSettings().rewardedPlacement.forPhone(Platform::kind());
  if (id.empty()) return;
  rewarded = id;
  // The client outlives this scene: its events reach the wrapper only while it is still there.
  Ref<admob> self(this);
  // Turns a member function into a plain callback. The Ref is captured by value, so each callback
  // outlives this call and drops its event once the wrapper is gone.
  auto on = [self](void (admob::*handler)()) {
    return [self, handler] {
      if (admob* a = self.get()) (a->*handler)();
    };
  };
  auto onMessage = [self](void (admob::*handler)(const std::string&)) {
    return [self, handler](const std::string& message) {
      if (admob* a = self.get()) (a->*handler)(message);
    };
  };
  AdvertClient::RewardedEvents events;
  events.loaded = on(&admob::HandleRewardedAdLoaded);
  events.failedToLoad = onMessage(&admob::HandleRewardedAdFailedToLoad);
  events.opening = on(&admob::HandleRewardedAdOpening);
  events.failedToShow = onMessage(&admob::HandleRewardedAdFailedToShow);
  events.closed = on(&admob::HandleRewardedAdClosed);
  events.earnedReward = on(&admob::HandleUserEarnedReward);
  advertClient().loadRewarded(id, std::move(events));
}

void admob::ShowRewardedAd() {
  // RequestRewarded fills this placement only after its canContinue check, so no separate phone
  // check is made here.
  if (!rewarded.empty() && advertClient().rewardedLoaded()) advertClient().showRewarded();
}

// ---- the rewarded advert's events -----------------------------------------------------------------

void admob::HandleRewardedAdLoaded() {
  Log::info(kTag, "HandleRewardedAdLoaded event received");
  rewardedLoaded = true;
  if (display* d = display::main())
    if (Object* button = d->watchAdButton.get()) button->show();
}

void admob::HandleRewardedAdFailedToLoad(const std::string& message) {
  Log::info(kTag, "HandleRewardedAdFailedToLoad event received with message: " + message);
}

void admob::HandleRewardedAdOpening() { Log::info(kTag, "HandleRewardedAdOpening event received"); }

void admob::HandleRewardedAdFailedToShow(const std::string& message) {
  Log::info(kTag, "HandleRewardedAdFailedToShow event received with message: " + message);
}

void admob::HandleRewardedAdClosed() { Log::info(kTag, "HandleRewardedAdClosed event received"); }

void admob::HandleUserEarnedReward() {
  // Coins are added and saved before the display is looked up, so the reward is kept even when
  // there is none to refresh.
  display::addCoins(kReward);  // a full balance stays full
  coin_balance::write(store());
  display* d = display::main();
  if (!d) return;
  d->showCoins();
  if (Object* button = d->watchAdButton.get()) button->hide();
}
