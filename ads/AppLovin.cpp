/*
 * Keeps one full-screen advert at hand through the installed client: start() configures and
 * initialises the service and, on a phone, requests the first advert, showInit() shows it, and
 * update() requests the next when the shared reload timer falls due. loadGo links the last two,
 * set on showing and handed to the timer on each update. Requests and shows use initAdId, so
 * start() must run first.
 */
#include "ads/AppLovin.hpp"

#include "ads/applovin_client.hpp"
#include "ads/reload_timer.hpp"
#include "engine/fields.hpp"
#include "engine/platform.hpp"
#include "engine/time.hpp"
#include "game/service_settings.hpp"

namespace {
std::shared_ptr<AppLovinClient>& installedClient() {
  static std::shared_ptr<AppLovinClient> client = std::make_shared<DesktopAppLovinClient>();
  return client;
}
}  // namespace

AppLovinClient& appLovinClient() { return *installedClient(); }
void setAppLovinClient(std::shared_ptr<AppLovinClient> client) {
  // Falling back to a desktop client keeps the pointer non-null, which appLovinClient() relies on
  // when it dereferences it.
  installedClient() = client ? std::move(client) : std::make_shared<DesktopAppLovinClient>();
}

void AppLovin::fields(Fields& f) const {
  f.add("initAdId", initAdId);
  f.add("bannerAdId", bannerAdId);
  f.add("loadGo", loadGo);
  f.add("loadTimer", loadTimer);
  f.add("canContinue", canContinue);
}

void AppLovin::start() {
  AppLovinClient& client = appLovinClient();
  client.setInitializedHandler([] {});
  client.setSdkKey(serviceSettings().appLovinKey);
  client.setUserId(kUserId);
  client.initialize();

  canContinue = false;
  PlatformKind kind = Platform::kind();
  if (kind != PlatformKind::Android && kind != PlatformKind::IPhone) return;
  canContinue = true;
  initAdId = serviceSettings().appLovinInterstitialPlacement.forPhone(kind);
  // At once: the service takes requests before its initialisation has finished.
  client.loadInterstitialAd(initAdId);
}

void AppLovin::update() {
  if (fullScreenReloadDue(loadGo, loadTimer, Time::deltaTime())) loadNewAd();
}

void AppLovin::loadNewAd() { appLovinClient().loadInterstitialAd(initAdId); }

void AppLovin::showInit() {
  if (!CheckInitLoaded()) return;
  appLovinClient().showInterstitialAd(initAdId);
  loadGo = true;
}

bool AppLovin::CheckInitLoaded() const { return appLovinClient().isInterstitialReady(initAdId); }
