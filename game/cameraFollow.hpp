#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"

/// On the main camera: carries the clouds, the sky and the sun along with the view, sinks the sun and
/// darkens the sky by the day clock, and eases the camera towards the character while `follow` is set.
class cameraFollow : public Component {
public:
  // Fields in declaration order.
  ObjectRef player;  // set by the controller when the game scene starts
  ObjectRef sun;
  ObjectRef moon;    // not moved here
  ObjectRef oblaciGroup;

private:
  float difX = 0;  // this frame's horizontal step
  float difY = 0;  // this frame's vertical step

public:
  /// True from creation; death clears it and the camera stays where it is.
  bool follow = true;

  const char* className() const override { return "cameraFollow"; }
  void fields(Fields& f) const override;
  void created() override;
  /// After the frame's movement, so the view never lags a frame behind the character.
  void lateUpdate() override;

  /// The sky's brightness at a clock value: 1 at clock 0, about 0.21 at clock 30.
  static float skyBrightness(float weatherTime) { return 1.0f - weatherTime / 38.0f; }
};
