#pragma once
#include "engine/component.hpp"
#include "game/springboard.hpp"

/// The piston block that springs the character upwards. The character's side (the launch) is in its
/// contact handling; the plate's push comes with the piston's own behaviour. Until then a push is only
/// counted.
class piston : public Component, public Springboard {
public:
  const char* className() const override { return "piston"; }

  /// Plays the push of the plate; called when the character begins to overlap the piston.
  void Iskace() override;
  int pushes = 0;
};
