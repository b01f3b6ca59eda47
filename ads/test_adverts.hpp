#pragma once
#include <memory>
#include <string>
#include <unordered_set>

#include "ads/advert_client.hpp"
#include "ads/applovin_client.hpp"
#include "engine/ref.hpp"

class Scene;

/// Adverts for trying the phone placements on the desktop (`--platform android|iphone`): both services'
/// clients in one. Every advert loads at once; showing one covers the screen with a placeholder clearly
/// marked as a test advert until its button "closeAdvert" is pressed, across a scene change too. A
/// rewarded advert earns its reward when closed after it has been on screen for `rewardAfterSeconds` of
/// real time. The banner is a strip at the top of the screen. Events are delivered at once, on the main
/// thread. `Failure` forces the services' failure events: every load fails, or every show does.
class TestAdverts : public AdvertClient, public AppLovinClient {
public:
  enum class Failure { None, Load, Show };
  static constexpr float kRewardAfterSeconds = 5;

  explicit TestAdverts(Failure failure = Failure::None, float rewardAfterSeconds = kRewardAfterSeconds);
  ~TestAdverts() override;

  // The first service.
  void loadInterstitial(const std::string& placement) override;
  bool interstitialLoaded() const override;
  void showInterstitial() override;
  void loadBanner(const std::string& placement) override;
  void showBanner() override;
  void hideBanner() override;
  void loadRewarded(const std::string& placement, RewardedEvents events) override;
  bool rewardedLoaded() const override;
  void showRewarded() override;

  // The second service.
  void setInitializedHandler(std::function<void()> handler) override;
  void setSdkKey(const std::string&) override {}
  void setUserId(const std::string&) override {}
  void initialize() override;
  void loadInterstitialAd(const std::string& placement) override;
  bool isInterstitialReady(const std::string& placement) const override;
  void showInterstitialAd(const std::string& placement) override;

  /// What is on screen now.
  enum class Showing { Nothing, FullScreen, Rewarded };
  Showing showing() const { return showing_; }
  /// Closes the advert on screen (its close button): a rewarded one pays if it was up long enough.
  void close();

private:
  void present(Showing what, const std::string& caption);
  void buildOverlay(Scene& scene);
  void buildBanner(Scene& scene);
  void removeOverlay();
  void refuseShow(const std::string& what);

  Failure failure_;
  float rewardAfter_;
  bool interstitialReady_ = false;
  std::unordered_set<std::string> appLovinReady_;
  bool bannerLoaded_ = false, bannerShown_ = false;
  bool rewardedReady_ = false;
  RewardedEvents rewarded_;
  std::function<void()> initialized_;

  Showing showing_ = Showing::Nothing;
  std::string caption_;
  double shownAt_ = 0;
  ObjectRef overlay_, banner_;
  int sceneListener_ = -1;
};

/// Puts the test adverts behind both services and gives every placement that has no identifier a test
/// one, so that each is requested. Returns the client (also installed).
std::shared_ptr<TestAdverts> useTestAdverts(TestAdverts::Failure failure);
