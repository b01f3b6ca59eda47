#pragma once
#include <string>

#include "engine/platform.hpp"

/// A setting with one value per phone system.
struct PerSystem {
  std::string android, iPhone;

  /// The value of a phone system, empty on any other system.
  const std::string& forPhone(PlatformKind kind) const {
    static const std::string none;
    return kind == PlatformKind::Android ? android : kind == PlatformKind::IPhone ? iPhone : none;
  }
};

/// Configuration that is not game logic: the advert placements, the second advertising service's key,
/// the promotion list addresses and this game's own store links. A release build fills them in per
/// phone system; they are all empty here, and an empty one means "none" (nothing is requested).
struct ServiceSettings {
  // The first advertising service's placements.
  PerSystem interstitialPlacement, bannerPlacement, rewardedPlacement;
  // The second service: its key (86 letters, digits, "-" and "_") and its full-screen placement.
  std::string appLovinKey;
  PerSystem appLovinInterstitialPlacement;
  /// The five-slot promotion panel's list (Android's value serves every system but iOS).
  PerSystem promotionList;
  /// The two-slot promotion panel's list (the same rule).
  PerSystem promotionList2;
  /// This game's own store page on each phone system (`globalGame`), which no panel promotes.
  PerSystem storeLink;
};

/// The process's settings, read by the advert wrappers, the panels and the controller; the program
/// fills them from its options before the first scene loads.
inline ServiceSettings& serviceSettings() {
  static ServiceSettings settings;
  return settings;
}
