#pragma once
#include "engine/component.hpp"

/// The jump button: as soon as a touch goes down on it (or its hotkey is pressed), the character in
/// play jumps. The content binds the object's Button to `OnPointerDown`.
class JumpButton : public Component {
public:
  const char* className() const override { return "JumpButton"; }
  /// Calls `Jump` of the `stick` on the controller's `player`.
  void OnPointerDown();
};
