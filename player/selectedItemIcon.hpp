#pragma once
#include "engine/component.hpp"

/// On the picture inside an action button: shows the item of the selected slot, as its slot shows it,
/// so that the throw button shows what it will throw and the attack button the sword it will swing.
/// An empty slot shows nothing.
class selectedItemIcon : public Component {
public:
  const char* className() const override { return "selectedItemIcon"; }
  void lateUpdate() override;
};
