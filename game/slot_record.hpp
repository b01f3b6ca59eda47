#pragma once
#include <array>
#include <string>

#include "engine/fields.hpp"

class Object;
class display;

/// One slot of a slot record, as references into its three arrays.
struct SlotRef {
  std::string& name;
  int& count;
  int& index;
};

/// Slots as three parallel arrays: slot i is (itemName[i], itemValue[i], itemIndex[i]).
/// A slot is empty exactly when its name is empty; the name is the key (two slots hold the same kind
/// of item only if their names are equal) and a count has no upper limit. An empty slot's index is
/// -1 after it was used up by taking items, 0 in a new record or after its items were dragged away.
/// The player carries 21 slots; a chest keeps 14 of the same form.
template <int N>
struct SlotRecord {
  static constexpr int kSlots = N;

  std::array<std::string, N> itemName{};
  std::array<int, N> itemValue{};
  std::array<int, N> itemIndex{};

  static bool valid(int slot) { return slot >= 0 && slot < N; }
  bool empty(int slot) const { return itemName[size_t(slot)].empty(); }
  SlotRef slot(int i) { return {itemName[size_t(i)], itemValue[size_t(i)], itemIndex[size_t(i)]}; }
  /// Makes a slot empty the way taking its last item does.
  void clearUsedUp(int slot) {
    itemName[size_t(slot)].clear();
    itemValue[size_t(slot)] = 0;
    itemIndex[size_t(slot)] = -1;
  }
  /// Writes the three arrays as one record of the scene dump.
  void fields(Fields& f, const char* name) const {
    f.record(name, [this](Fields& g) {
      g.add("itemName", itemName);
      g.add("itemValue", itemValue);
      g.add("itemIndex", itemIndex);
    });
  }
};

/// The player's inventory record: 21 slots, owned by the `stick` component and never replaced.
using Inventory = SlotRecord<21>;
/// The slots of a chest: the player's inventory form, 14 slots.
using ChestSlots = SlotRecord<14>;

/// The two slots of a move between slots exchange their contents; when the target was empty (count
/// below 1) the source becomes empty instead (no name, count 0, index 0). Equal kinds are exchanged,
/// not merged.
void exchangeSlots(SlotRef source, SlotRef target);

/// Draws a slot on its button (child 0 the icon, child 1 the count text): the icon of the item-drop
/// template `items[index]` and the count, or the blank sprite and an empty text for an empty slot.
/// A button without those children draws nothing.
void drawSlotButton(const display& d, Object* button, const std::string& name, int count, int index);
