#pragma once
#include <string>

#include "engine/component.hpp"
#include "game/advert_placement.hpp"

class AdvertClient;

/// The first advertising service's placements, on the main camera of both scenes next to `display`:
/// the full-screen advert shown at natural breaks (`showInit`), the banner of the open inventory and,
/// in the menu, the rewarded advert. On systems other than the two phone systems every placement is
/// switched off (`canContinue` false) and nothing is requested or shown.
class admob : public Component, public AdvertPlacement {
public:
  // Fields in declaration order.
  /// True from the moment a full-screen advert is shown until the next one is requested.
  bool loadGo = false;
  bool canContinue = false;
  bool rewardedLoaded = false;
  /// Seconds of game time since the last full-screen advert was shown.
  float loadTimer = 0;

  /// Placement identifiers of the running phone system (settings; empty = no such placement).
  struct Placements {
    std::string interstitial, banner, rewarded;
  };
  static Placements placementsFor(bool iPhone);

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
  /// Requests a new full-screen advert.
  void loadNewAd();

private:
  void RequestBanner();
  Placements placements_;
};
