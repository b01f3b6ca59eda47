#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui.hpp"
#include "game/nightfall_notice.hpp"

/// On the game scene's main camera: as night falls, the banner says so and shows the coins just earned
/// ("+N"), and a moment later the zombies are heard arriving (when the night sent any).
class nightBanner : public Component, public NightfallNotice {
public:
  ObjectRef banner;  // content: hidden; its animation "go" shows it for a few seconds and hides it
  Ref<Text> coins;   // content: the banner's "+N"
  /// Seconds after nightfall at which the zombies, fallen to the ground, are heard.
  float arrivalDelay = 1.2f;

  const char* className() const override { return "nightBanner"; }
  void fields(Fields& f) const override;
  void nightHasFallen(int coinsEarned, int zombiesSent) override;

private:
  Routine zombiesArrive();
};
