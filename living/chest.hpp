#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "game/saved_state.hpp"
#include "game/slot_record.hpp"

/// The slots of a chest: the player's inventory form, 14 slots. An emptied chest slot has count 0 and
/// index 0.
using ChestSlots = SlotRecord<14>;

/// A placed chest and what it stores: `itemName`, `itemValue`, `itemIndex` (14 slots each). Placing a
/// chest and loading one give it fresh empty slots (`resetItems`); breaking it by touch spills them
/// (`OnDestroyDropItems`); a chest removed any other way takes its contents with it.
class chest : public Component, public ChestSlots, public SavedSlots {
public:
  /// The 14 slot buttons of the shared chest panel, in slot order (bound by the scene's content).
  std::vector<ObjectRef> buttons;

  const char* className() const override { return "chest"; }
  void fields(Fields& f) const override;
  /// The first chest of a new game (no saved world) resets its slots and marks the controller's
  /// `createdChestStuff`.
  void created() override;

  /// All 14 slots empty: no name, count 0, index 0.
  void resetItems();
  /// One item drop per stored item, slot by slot, at the chest's position, shown and not pushed; every
  /// slot is emptied. Called before the chest is removed.
  void OnDestroyDropItems();

  // The saved game keeps the slots under a key of their own.
  SlotsView savedSlots() override { return slotsOf<kSlots>(*this); }
  void resetSavedSlots() override { resetItems(); }
};

/// Adds the chest behaviour to a chest template's object.
void addChestBehaviour(Object& chestObject);
