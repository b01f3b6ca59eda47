#pragma once
#include "engine/component.hpp"

/// The menu's loading overlay: it takes itself away 1.5 seconds after it was created.
class Loading : public Component {
public:
  static constexpr float kShownFor = 1.5f;

  const char* className() const override { return "Loading"; }
  void created() override;

private:
  Routine removeLater();
};
