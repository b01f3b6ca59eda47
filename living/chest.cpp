// A chest's slots: reset, and spilled as item drops when the chest is broken.
#include "living/chest.hpp"

#include <string>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "game/display.hpp"
#include "game/game_save.hpp"
#include "game/item_drops.hpp"

void chest::fields(Fields& f) const {
  f.add("buttons", buttons);
  f.add("itemName", itemName);
  f.add("itemValue", itemValue);
  f.add("itemIndex", itemIndex);
}

void chest::created() {
  display* d = display::main();
  if (!d) return;
  // A list that already has entries is kept; otherwise at most kSlots children are taken, fewer
  // when the panel has fewer.
  if (buttons.empty())
    if (Object* panel = d->chestInventory.get())
      for (int i = 0; i < panel->childCount() && i < kSlots; ++i) buttons.emplace_back(panel->child(i));
  if (game_save::firstChestOfANewWorld(*d)) resetItems();
}

// Assigning through the base replaces only the ChestSlots part with a fresh one; `buttons` belongs
// to chest itself and stays.
void chest::resetItems() { static_cast<ChestSlots&>(*this) = ChestSlots{}; }

void chest::LoadItems() {
  display* d = display::main();
  if (!d) return;
  // The second bound covers a chest with fewer buttons than slots; one created without a
  // controller may have none and then draws nothing.
  for (int i = 0; i < kSlots && size_t(i) < buttons.size(); ++i)
    drawSlotButton(*d, buttons[size_t(i)].get(), itemName[size_t(i)], itemValue[size_t(i)], itemIndex[size_t(i)]);
}

void chest::OnDestroyDropItems() {
  display* d = display::main();
  if (!d) {
    Log::warn("CHEST", "no controller on the main camera; the chest's contents are not spilled");
    return;
  }
  Vec2 at = object().position().xy();
  for (int i = 0; i < kSlots; ++i) {
    if (empty(i)) continue;
    spillStack(*d, itemIndex[size_t(i)], itemValue[size_t(i)], at);  // logged when it has no drop
    // Cleared only after spillStack has been given the index and count; a slot left filled would
    // spill again on a second call.
    itemName[size_t(i)].clear();
    itemValue[size_t(i)] = 0;
    itemIndex[size_t(i)] = 0;
  }
}

void addChestBehaviour(Object& chestObject) { chestObject.add<chest>(); }
