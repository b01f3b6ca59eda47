#pragma once
#include "engine/component.hpp"
#include "game/springboard.hpp"

/// The piston block that springs the character upwards. The character's side (the launch) is in its
/// contact handling; the piston shows the push: its plate (child 0) rises for 0.1 s.
class piston : public Component, public Springboard {
public:
  static constexpr float kPlateRise = 0.05f;  ///< in the piston's own units
  static constexpr float kPushLasts = 0.1f;

  const char* className() const override { return "piston"; }

  /// Plays the push of the plate; called when the character begins to overlap the piston.
  void Iskace() override;

private:
  Routine plateBack();
};
