#pragma once
// What the saved game asks of the behaviours that live above the controller (the character's health,
// chests, crops, animals, signs). Each behaviour derives from the interface that fits and is found on its
// object with `object.get<Interface>()`; an object without one saves and loads only its place.
#include <span>
#include <string>

#include "game/slot_record.hpp"

/// Slots as the saved game sees them: three parallel arrays of item name, count and item index.
struct SlotsView {
  std::span<std::string> names;
  std::span<int> values;
  std::span<int> indices;
  int size() const { return int(names.size()); }
};

template <int N>
SlotsView slotsOf(SlotRecord<N>& record) {
  return {record.itemName, record.itemValue, record.itemIndex};
}

/// A chest's slots, kept under a key of their own. (The character's are its `Character::carried()`.)
class SavedSlots {
public:
  virtual ~SavedSlots() = default;
  virtual SlotsView savedSlots() = 0;
  /// Every slot empty, as in a newly placed chest, before the saved slots are filled in.
  virtual void resetSavedSlots() = 0;
};

/// The character's health and its bar.
class SavedHealth {
public:
  virtual ~SavedHealth() = default;
  virtual float savedHealth() const = 0;
  /// Sets the health and sizes the health bar to it.
  virtual void restoreHealth(float health) = 0;
};

/// A yes/no state kept as the fourth field of a world record: a crop's `grow`, an animal's `small`.
class SavedFlag {
public:
  virtual ~SavedFlag() = default;
  virtual bool savedFlag() const = 0;
  virtual void restoreFlag(bool flag) = 0;
};

/// A text kept as the fourth field of a world record: what a sign shows.
class SavedText {
public:
  virtual ~SavedText() = default;
  virtual std::string savedText() const = 0;
  virtual void restoreText(const std::string& text) = 0;
};
