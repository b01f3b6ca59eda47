#pragma once
#include "game/slot_record.hpp"

/// A placed chest and its 14 slots, as the inventory screens see it: the chest behaviour implements it,
/// found on the chest the character stands at with `object.get<ChestHolder>()`.
class ChestHolder {
public:
  virtual ~ChestHolder() = default;
  virtual ChestSlots& storedSlots() = 0;
  /// Draws this chest's slots on the shared chest panel's buttons.
  virtual void LoadItems() = 0;
};
