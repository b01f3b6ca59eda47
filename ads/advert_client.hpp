#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The first advertising service as the game sees it: a full-screen advert, a banner and a rewarded
/// advert. A phone build puts the service's own library behind it; the desktop has no adverts at all.
class AdvertClient {
public:
  virtual ~AdvertClient() = default;

  /// Requests a full-screen advert for a placement (a new, empty request).
  virtual void loadInterstitial(const std::string& placement) = 0;
  /// True only while a full-screen advert can be shown.
  virtual bool interstitialLoaded() const = 0;
  virtual void showInterstitial() = 0;

  /// Requests a banner at the top of the screen; it stays hidden until shown.
  virtual void loadBanner(const std::string& placement) = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;

  /// The events of a rewarded advert. The client delivers them on the main thread.
  struct RewardedEvents {
    std::function<void()> loaded;
    std::function<void(const std::string&)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string&)> failedToShow;
    std::function<void()> closed;
    std::function<void()> earnedReward;
  };
  virtual void loadRewarded(const std::string& placement, RewardedEvents events) = 0;
  virtual bool rewardedLoaded() const = 0;
  virtual void showRewarded() = 0;
};

/// The desktop: no advert is ever loaded or shown; every request is dropped.
class DesktopAdvertClient : public AdvertClient {
public:
  void loadInterstitial(const std::string&) override {}
  bool interstitialLoaded() const override { return false; }
  void showInterstitial() override {}
  void loadBanner(const std::string&) override {}
  void showBanner() override {}
  void hideBanner() override {}
  void loadRewarded(const std::string&, RewardedEvents) override {}
  bool rewardedLoaded() const override { return false; }
  void showRewarded() override {}
};

/// A scriptable client for tests: says "loaded" when told to and records every call by name
/// ("loadInterstitial:<placement>", "showInterstitial", "showBanner", ...).
class FakeAdvertClient : public AdvertClient {
public:
  bool interstitialReady = true;
  bool rewardedReady = false;
  /// Showing a full-screen advert uses it up until the next load.
  bool consumeOnShow = true;
  std::vector<std::string> calls;
  RewardedEvents rewarded;

  void loadInterstitial(const std::string& placement) override { calls.push_back("loadInterstitial:" + placement); }
  bool interstitialLoaded() const override { return interstitialReady; }
  void showInterstitial() override {
    calls.push_back("showInterstitial");
    if (consumeOnShow) interstitialReady = false;
  }
  void loadBanner(const std::string& placement) override { calls.push_back("loadBanner:" + placement); }
  void showBanner() override { calls.push_back("showBanner"); }
  void hideBanner() override { calls.push_back("hideBanner"); }
  void loadRewarded(const std::string& placement, RewardedEvents events) override {
    calls.push_back("loadRewarded:" + placement);
    rewarded = std::move(events);
  }
  bool rewardedLoaded() const override { return rewardedReady; }
  void showRewarded() override { calls.push_back("showRewarded"); }
  /// How many times `call` was made.
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

/// The process's client: a `DesktopAdvertClient` until a platform build, the desktop test adverts or a
/// test installs another (nullptr puts the desktop one back).
AdvertClient& advertClient();
void setAdvertClient(std::shared_ptr<AdvertClient> client);
