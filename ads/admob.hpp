#pragma once
#include <string>

#include "engine/component.hpp"
#include "game/advert_placement.hpp"

/// The first advertising service's placements, on the main camera of both scenes next to `display`:
/// the full-screen advert shown at natural breaks (`showInit`), the banner of the open inventory and,
/// in the menu, the rewarded advert that pays 50 coins. On systems other than the two phone systems
/// every placement is switched off (`canContinue` false) and nothing is requested or shown.
class admob : public Component, public AdvertPlacement, public RewardedAdvert {
public:
  // Fields in declaration order. The three advert handles are the placements they were asked for
  // ("" = none asked for).
  std::string interstitial;
  std::string banner;
  std::string rewarded;
  /// True from the moment a full-screen advert is shown until the next one is requested.
  bool loadGo = false;
  /// True on the two phone systems; every operation but `ShowRewardedAd` does nothing while false.
  bool canContinue = false;
  /// True once a rewarded advert has loaded.
  bool rewardedLoaded = false;
  /// Seconds of game time since the last full-screen advert was shown.
  float loadTimer = 0;

  /// The coins a rewarded advert pays, whatever the service reports.
  static constexpr int kReward = 50;

  const char* className() const override { return "admob"; }
  void fields(Fields& f) const override;
  void created() override;
  void update() override;

  /// Shows the full-screen advert and arms the reload 2 s later. Does not check that one is loaded.
  void showInit() override;
  /// True when a full-screen advert can be shown now (always false while switched off).
  bool interstitialLoaded() const override;
  void ShowBanner() override;
  void HideBanner() override;
  /// Shows the rewarded advert if one is loaded.
  void ShowRewardedAd() override;
  /// Requests a new full-screen advert.
  void loadNewAd();

  // The rewarded advert's events, delivered by the service's client on the main thread.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward();

private:
  void RequestBanner();
  void RequestRewarded();
};
