#pragma once
// The game scene with its real panels and buttons, a character whose slots a test fills, and chests and
// crafting tables put where a test wants them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "living/chest.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace inventory_test {

/// One slot's contents in a test's table.
struct Held {
  std::string name;
  int count = 0;
  int index = 0;
  bool operator==(const Held&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Held& h) {
  return os << "(" << (h.name.empty() ? "none" : h.name) << " " << h.count << " #" << h.index << ")";
}

template <int N>
Held heldIn(const SlotRecord<N>& r, int slot) {
  return {r.itemName[size_t(slot)], r.itemValue[size_t(slot)], r.itemIndex[size_t(slot)]};
}
template <int N>
void put(SlotRecord<N>& r, int slot, const Held& h) {
  r.itemName[size_t(slot)] = h.name;
  r.itemValue[size_t(slot)] = h.count;
  r.itemIndex[size_t(slot)] = h.index;
}

struct GameWithInventory : ::testing::Test {
  Harness h{10};
  display* d = nullptr;
  stick* s = nullptr;

  void SetUp() override {
    h.load("Staza1");
    d = display::main();
    ASSERT_NE(d, nullptr);
    h.frames(2);
    s = d->player ? d->player->get<stick>() : nullptr;
    ASSERT_NE(s, nullptr);
  }

  Vec2 heroAt() const { return d->player->position().xy(); }

  /// Fills the player's slot and draws it, as the inventory operations would have.
  void give(int slot, const Held& what) {
    put(s->inventory, slot, what);
    s->redrawSlot(slot);
  }
  Held slot(int i) const { return heldIn(s->inventory, i); }

  /// A placed chest at `at` (far from the character unless told otherwise), with fresh slots.
  chest& placeChest(Vec2 at) {
    Object& o = h.scene().instantiate(*d->blocks[1], at);
    o.setParent(d->blocksFolder.get(), true);
    o.show();
    chest& c = *o.get<chest>();
    c.resetItems();
    return c;
  }
  /// The character stands at `c` (what its overlap with the chest records).
  void standAt(chest& c) { s->chestCol = &c.object(); }

  Object& placeBlock(int index, Vec2 at) {
    Object& o = h.scene().instantiate(*d->blocks[size_t(index)], at);
    o.setParent(d->blocksFolder.get(), true);
    o.show();
    return o;
  }

  /// The toggle button, as the player taps it.
  void toggleLongInventory() { h.tap("inventoryButton"); }
  bool shown(const std::string& name) { return h.get(name).shown(); }

  /// The count text and the icon's sprite of a slot button.
  std::string countText(const std::string& button) { return h.get(button).child(1)->get<Text>()->text; }
  Sprite iconOf(const std::string& button) { return h.get(button).child(0)->get<Image>()->sprite; }
  /// The icon a slot holding `item` shows: its item drop's picture ("item/wood").
  static Sprite itemIcon(const std::string& item) { return SpriteSheet::global().find("item/" + item); }
};

/// The two recipe lists as the player opens them.
struct Crafting : GameWithInventory {
  /// The crafting table's list, opened beside a placed table.
  void openAtTable() {
    placeBlock(10, heroAt() + Vec2{1.6f, 0});
    h.frames(1);
    toggleLongInventory();
    ASSERT_TRUE(shown("craftingInventory"));
  }
  void openOwnGrid() {
    toggleLongInventory();
    ASSERT_TRUE(shown("craftingInventorySelf"));
  }
  Object& recipe(const std::string& name) { return *h.scene().find(name); }
  float iconAlpha(const std::string& name) { return recipe(name).child(0)->get<Image>()->color.a; }
  std::string recipeText(const std::string& name) { return recipe(name).child(1)->get<Text>()->text; }
  /// Fills every slot with a kind of its own, then the test's slots.
  void fillInventory() {
    for (int i = 0; i < Inventory::kSlots; ++i) give(i, {"filler" + std::to_string(i), 1, 6});
  }
  std::string message() {
    Object* popup = d->blockError.get();
    return popup && popup->shownSelf() ? popup->child(1)->get<Text>()->text : "";
  }
};

}  // namespace inventory_test
