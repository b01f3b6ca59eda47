#pragma once
#include <string>

#include "engine/ref.hpp"
#include "game/slot_record.hpp"
#include "game/takes_blows.hpp"

/// The playable character as the controller, the slot buttons and the creatures see it. The character
/// behaviour implements it; find it on the controller's `player` with `object.get<Character>()`.
class Character : public TakesBlows {
public:
  /// The carried slots, filled in place and never replaced.
  virtual Inventory& carried() = 0;
  /// False once the character has died.
  virtual bool alive() const = 0;
  /// Ends sleeping: the character stands again.
  virtual void wakeUp() = 0;
  /// The character's own crafting grid panel (content).
  virtual ObjectRef ownCraftingInventory() const = 0;
  /// The chest the character stands at now, or none.
  virtual ObjectRef chestAtHand() const = 0;
  /// Recounts the wood and redraws the two recipes of the character's own crafting grid.
  virtual void loadCraftingItemsSelf() = 0;

  /// Adds one item of `name`: onto a slot of that name, else into the first empty slot. Plays the
  /// pickup sound when `playSound`. False (with the full-inventory message) when no slot fits.
  virtual bool inputItemInInventory(const std::string& name, int index, bool playSound) = 0;
  /// The same without a sound (crafting).
  virtual bool inputItemInInventory(const std::string& name, int index) = 0;
  /// Takes one item from the selected slot.
  virtual void minusItemInInventory() = 0;
  /// Takes `size` items of `name`, spread over as many slots as needed, in slot order.
  virtual void minusItemInInventory(const std::string& name, int size) = 0;
  /// Redraws a slot's button from the record (icon and count, or the blank icon and no text).
  virtual void redrawSlot(int slot) = 0;
  /// Healing, never above the maximum.
  virtual void addHealth(float amount) = 0;
};
