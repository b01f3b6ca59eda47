#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

/// Puts the thumb controls where the player's hands want them: while the controller's
/// `globalLeftHanded` is set, each of `controls` stands mirrored across the screen (the joystick at the
/// bottom right, the jump and action buttons at the bottom left), and back where it was built when it
/// is cleared. Follows the setting in the frame it changes, paused or not.
class handedLayout : public Component {
public:
  std::vector<ObjectRef> controls;  // content: the joystick, the jump button, the action buttons

  const char* className() const override { return "handedLayout"; }
  void fields(Fields& f) const override;
  void lateUpdate() override;
  /// True while the controls stand mirrored.
  bool mirrored() const { return mirrored_; }

private:
  bool mirrored_ = false;
};
