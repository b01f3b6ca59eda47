#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "game/chest_holder.hpp"
#include "game/saved_state.hpp"
#include "game/slot_record.hpp"

/// A placed chest and what it stores: `itemName`, `itemValue`, `itemIndex` (14 slots each). Placing a
/// chest and loading one give it fresh empty slots (`resetItems`); breaking it by touch spills them
/// (`OnDestroyDropItems`); a chest removed any other way takes its contents with it.
class chest : public Component, public ChestSlots, public SavedSlots, public ChestHolder {
public:
  /// The 14 slot buttons of the shared chest panel, in slot order. Every chest refers to the same
  /// buttons: a chest that has none when it is created takes the children of `display`'s
  /// `chestInventory`.
  std::vector<ObjectRef> buttons;

  const char* className() const override { return "chest"; }
  void fields(Fields& f) const override;
  /// The first chest of a new game (no saved world) resets its slots (`game_save::firstChestOfANewWorld`).
  void created() override;

  /// All 14 slots empty: no name, count 0, index 0.
  void resetItems();
  /// Draws this chest's 14 slots on the shared panel's buttons (the icon and count, or blank).
  void LoadItems() override;
  ChestSlots& storedSlots() override { return *this; }
  /// One item drop per stored item, slot by slot, at the chest's position, shown and not pushed; every
  /// slot is emptied. Called before the chest is removed.
  void OnDestroyDropItems();

  // The saved game keeps the slots under a key of their own.
  SlotsView savedSlots() override { return slotsOf<kSlots>(*this); }
  void resetSavedSlots() override { resetItems(); }
};

/// Adds the chest behaviour to a chest template's object.
void addChestBehaviour(Object& chestObject);
