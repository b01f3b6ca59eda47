#pragma once
#include <string>

#include "engine/component.hpp"
#include "game/advert_placement.hpp"

/// The second advertising service's full-screen advert, on the menu's main camera: the menu shows it
/// (when one is ready) just before it loads the game scene. It starts the service before its first
/// frame; on systems other than the two phone systems it asks for no advert.
class AppLovin : public Component, public GameStartAdvert {
public:
  // Fields in declaration order.
  /// The placement of the full-screen advert in use (a setting of the phone system).
  std::string initAdId;
  /// The banner's placement; no placement of the game shows this service's banner.
  std::string bannerAdId;
  /// True from the moment a full-screen advert is shown until the next one is requested.
  bool loadGo = false;
  /// Seconds of game time since the last full-screen advert was shown.
  float loadTimer = 0;
  /// True on the two phone systems.
  bool canContinue = false;

  /// The user identifier given to the service.
  static constexpr const char* kUserId = "USER_ID";

  const char* className() const override { return "AppLovin"; }
  void fields(Fields& f) const override;
  void start() override;
  void update() override;

  /// Shows the full-screen advert if it is ready, and arms the reload; otherwise does nothing.
  void showInit() override;
  /// Whether the full-screen advert is ready.
  bool CheckInitLoaded() const;
  /// Requests a new full-screen advert.
  void loadNewAd();
};
