#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"

/// On a slot button: a bright frame over the slot that lights up and fades, so that the eye finds the
/// slot that just received something (a crafted product).
class slotFlash : public Component {
public:
  ObjectRef overlay;     // content: a picture over the slot, hidden at rest
  float seconds = 0.5f;  ///< how long the flash fades
  float peak = 0.85f;    ///< the overlay's opacity as it lights up

  const char* className() const override { return "slotFlash"; }
  void fields(Fields& f) const override;
  void lateUpdate() override;

  /// Lights the overlay up; it fades over `seconds` of real time (the open inventory may be paused).
  void flash();
  bool flashing() const { return left_ > 0; }

private:
  float left_ = 0;
};
