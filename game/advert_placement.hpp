#pragma once

/// The full-screen advert as the controller and the menus see it: the advert wrapper on the main camera
/// implements it, found with `camera.get<AdvertPlacement>()`.
class AdvertPlacement {
public:
  virtual ~AdvertPlacement() = default;
  /// True when a full-screen advert can be shown now (always false while adverts are switched off).
  virtual bool interstitialLoaded() const = 0;
  /// Shows the full-screen advert. Does not check that one is loaded.
  virtual void showInit() = 0;
  /// Shows and hides the banner (the game scene shows it only while the long inventory is open).
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

/// The second advertising service's full-screen advert, shown (when one is ready) before the menu
/// changes to the game: the wrapper on the menu's main camera implements it.
class GameStartAdvert {
public:
  virtual ~GameStartAdvert() = default;
  /// Shows the full-screen advert if one is ready; does nothing otherwise.
  virtual void showInit() = 0;
};

/// The rewarded advert of the menu's coin button: the wrapper on the main camera implements it and
/// credits the coins when the reward comes.
class RewardedAdvert {
public:
  virtual ~RewardedAdvert() = default;
  virtual void ShowRewardedAd() = 0;
};
