#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"

/// On the chest panel ("ChestInventory"): the chest whose slots the panel shows, from the moment the
/// long inventory opened at it. Moves to and from the panel's slots act on this chest.
class ChestPanel : public Component {
public:
  ObjectRef shownChest;

  const char* className() const override { return "ChestPanel"; }
  void fields(Fields& f) const override;
};
