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
};
