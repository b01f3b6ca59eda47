#pragma once
#include <array>
#include <string>

#include "engine/fields.hpp"

/// Slots as three parallel arrays: slot i is (itemName[i], itemValue[i], itemIndex[i]).
/// A slot is empty exactly when its name is empty; the name is the key (two slots hold the same kind
/// of item only if their names are equal) and a count has no upper limit. An empty slot's index is
/// -1 after it was used up by taking items, 0 in a new record. The player carries 21 slots; a chest
/// keeps 14 of the same form.
template <int N>
struct SlotRecord {
  static constexpr int kSlots = N;

  std::array<std::string, N> itemName{};
  std::array<int, N> itemValue{};
  std::array<int, N> itemIndex{};

  bool empty(int slot) const { return itemName[size_t(slot)].empty(); }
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
