#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

/// A spinning decoration (the menu's coin): it turns about the vertical axis at 100 degrees a second.
/// Seen from the side, a turn about the vertical axis narrows and mirrors the picture.
class Rotate : public Component {
public:
  /// The current rotation angles about the x, y (vertical) and z axes, in degrees.
  Vec3 angle;

  static constexpr float kDegreesPerSecond = 100;

  const char* className() const override { return "Rotate"; }
  void fields(Fields& f) const override;
  void start() override;
  void update() override;

private:
  void apply();
  float width_ = 1;  ///< the horizontal scale when facing the viewer
};
