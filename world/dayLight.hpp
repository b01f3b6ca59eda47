#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

/// On the main camera: lights the world by the day clock. The world darkens with the sky towards
/// nightfall and brightens again as the night's clock runs back, never below a floor at which the
/// character and the blocks near it stay readable; torches and the character's own glow (point lights)
/// light round themselves. The moon shows by night only; the sun fades as it sinks into the dark (it
/// rises and sets with the clock, and by night it would otherwise glow full bright under a dark sky).
/// The UI is never darkened.
class dayLight : public Component {
public:
  ObjectRef moon;
  ObjectRef sun;

  const char* className() const override { return "dayLight"; }
  void fields(Fields& f) const override;
  void lateUpdate() override;

  /// How dark the world is at a clock value: 0 until clock 12, rising smoothly to 1 at clock 28 and
  /// after (the same by day and by night, as the clock runs back through the night).
  static float darkness(float weatherTime);
  /// The camera's world light at a clock value: white by day, a dim blue at full darkness.
  static Color worldLight(float weatherTime);
  /// The moon's opacity: 0 by day; by night it fades in over the first stretch of the clock after
  /// nightfall and then follows the darkness, so it is gone by the bright end of the night when the
  /// sun is up again.
  static float moonAlpha(float weatherTime, bool day);
  /// The sun's opacity: full in daylight, none at full darkness.
  static float sunAlpha(float weatherTime) { return 1 - darkness(weatherTime); }

  /// The world light's brightness at full darkness.
  static constexpr float nightFloor = 0.3f;
};
