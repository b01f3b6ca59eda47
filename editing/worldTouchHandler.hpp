#pragma once
#include "engine/component.hpp"
#include "game/world_touches.hpp"

/// On the main camera of the game scene, beside the controller: the screen touches of this frame on the
/// world mine the touched object or build in the touched empty cell (while the long inventory is closed
/// and the character lives). The controller's frame handler calls it after the clock step.
class worldTouchHandler : public Component, public WorldTouches {
public:
  const char* className() const override { return "worldTouchHandler"; }
  void handleWorldTouches(display& d) override;
};
