#pragma once
#include "engine/component.hpp"

/// A lava block: when created it wakes the water in its own row, up to two cells to each side.
class Lava : public Component {
public:
  static constexpr float kWaterReach = 3.2f, kRowHalfHeight = 0.1f;

  const char* className() const override { return "Lava"; }
  void created() override;
};
