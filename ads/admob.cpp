#include "ads/admob.hpp"

#include "ads/advert_client.hpp"
#include "engine/fields.hpp"
#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace {
constexpr float kReloadAfter = 2.0f;

std::unique_ptr<AdvertClient>& installedClient() {
  static std::unique_ptr<AdvertClient> client = std::make_unique<DesktopAdvertClient>();
  return client;
}
}  // namespace

AdvertClient& advertClient() { return *installedClient(); }
void setAdvertClient(std::unique_ptr<AdvertClient> client) {
  installedClient() = client ? std::move(client) : std::make_unique<DesktopAdvertClient>();
}

admob::Placements admob::placementsFor(bool) {
  // The service issues these per phone system; they are settings of a release build, empty here.
  return {};
}

void admob::fields(Fields& f) const {
  f.add("loadGo", loadGo);
  f.add("canContinue", canContinue);
  f.add("rewardedLoaded", rewardedLoaded);
  f.add("loadTimer", loadTimer);
}

void admob::created() {
  canContinue = false;
  rewardedLoaded = false;
  PlatformKind kind = Platform::kind();
  if (kind != PlatformKind::Android && kind != PlatformKind::IPhone) return;
  placements_ = placementsFor(kind == PlatformKind::IPhone);
  canContinue = true;
  if (object().scene().name() != "Menu") RequestBanner();
  advertClient().loadInterstitial(placements_.interstitial);
}

void admob::update() {
  if (!loadGo) return;
  loadTimer += Time::deltaTime();
  if (loadTimer > kReloadAfter) {
    loadNewAd();
    loadTimer = 0;
    loadGo = false;
  }
}

void admob::showInit() {
  if (!canContinue) return;
  advertClient().showInterstitial();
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
  if (canContinue) advertClient().loadInterstitial(placements_.interstitial);
}

void admob::RequestBanner() {
  if (!canContinue || placements_.banner.empty()) return;
  advertClient().loadBanner(placements_.banner);
  advertClient().hideBanner();
}
