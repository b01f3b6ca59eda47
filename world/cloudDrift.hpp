#pragma once
#include <vector>

#include "engine/component.hpp"

/// On the cloud group (which the camera carries along): the clouds drift slowly with the wind and lag a
/// little behind the view as it moves, wrapping round a band wider than any screen.
class cloudDrift : public Component {
public:
  float speed = 0.35f;     ///< units per second of game time, to the right
  float parallax = 0.12f;  ///< how much of the view's movement the clouds lag behind
  float band = 90;         ///< the clouds wrap round this width, centred on the view

  const char* className() const override { return "cloudDrift"; }
  void fields(Fields& f) const override;
  void update() override;

  /// Where a cloud starting at `startX` (relative to the view) is after `seconds` with the view at `viewX`.
  float cloudX(float startX, double seconds, float viewX) const;

private:
  std::vector<float> startX_;  // each cloud's first local x
  double seconds_ = 0;
};
