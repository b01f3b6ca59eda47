// From a tree to stone in the game scene, through the player's own touches: mine the wood, craft a
// crafting table in the character's own grid, build it, craft a wooden pickaxe beside it, mine stone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "game/display.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace {

constexpr float kCell = 1.6f;
constexpr int kFloorRow = 24;  // a stage built in the open sky, far above the generated world

struct Stage {
  Harness h{10};
  display* d = nullptr;
  stick* s = nullptr;
  Object* hero = nullptr;

  Stage() {
    h.load("Staza1");
    h.frames(1);
    d = display::main();
    hero = d->player.get();
    s = hero->get<stick>();
    for (int c = -6; c <= 6; ++c) place(6, c, kFloorRow);  // a stone floor
    hero->setPosition(Vec3(0, kFloorRow * kCell + kCell / 2 + 1.5f, 0));
    d->object().setPosition(Vec3(0, kFloorRow * kCell + 3, -10));
    h.frames(30);  // lands
  }
  Object& place(int blockIndex, int column, int row) {
    Object& o = h.scene().instantiate(*d->blocks[size_t(blockIndex)], Vec2(column * kCell, row * kCell));
    o.setParent(d->blocksFolder.get(), true);
    o.show();
    return o;
  }
  Vec2 cell(int column, int row) const { return {column * kCell, row * kCell}; }
  int held(const std::string& name) const {
    int n = 0;
    for (int i = 0; i < Inventory::kSlots; ++i)
      if (s->inventory.itemName[size_t(i)] == name) n += s->inventory.itemValue[size_t(i)];
    return n;
  }
  int slotOf(const std::string& name) const {
    for (int i = 0; i < Inventory::kSlots; ++i)
      if (s->inventory.itemName[size_t(i)] == name) return i;
    return -1;
  }
  /// Walks toward `x` until `done` holds or about 3 s have passed.
  template <class Done>
  void walkTo(float x, Done done) {
    for (int f = 0; f < 180 && !done(); ++f) {
      float dx = x - hero->position().x;
      h.joystick({dx > 0.1f ? 1.0f : dx < -0.1f ? -1.0f : 0.0f, 0});
      h.frames(1);
    }
    h.joystick({0, 0});
    h.frames(20);
  }
  bool shown(const std::string& name) { return h.get(name).shown(); }
};

TEST(Staza1Crafting, FromATreeToStone) {
  Stage g;
  const int up = kFloorRow + 1;
  // A small tree round the character: above its head and in the two columns beside it.
  for (auto [c, r] : {std::pair{0, up + 1}, {0, up + 2}, {1, up}, {1, up + 1}, {1, up + 2}, {-1, up}, {-1, up + 1}})
    g.place(3, c, r);
  for (auto [c, r] : {std::pair{0, up + 2}, {0, up + 1}, {1, up + 2}, {1, up + 1}, {1, up}, {-1, up + 1}, {-1, up}}) {
    g.h.tapWorld(g.cell(c, r));
    g.h.frames(20);
  }
  g.walkTo(1.6f, [&] { return g.held("wood") >= 5; });
  g.walkTo(-1.6f, [&] { return g.held("wood") >= 7; });
  ASSERT_EQ(g.held("wood"), 7) << "the drops of the tree are picked up";

  // The character's own grid makes a crafting table from 4 wood.
  g.h.tap("inventoryButton");
  ASSERT_TRUE(g.shown("craftingInventorySelf"));
  g.h.tap("invBut2");
  EXPECT_EQ(g.held("craftingTable"), 1);
  EXPECT_EQ(g.held("wood"), 3);
  g.h.tap("inventoryButton");

  // Built in the cell beside the character, which steps clear of it first: nothing is built into
  // the character's body.
  g.walkTo(-1.6f, [] { return false; });
  int table = g.slotOf("craftingTable");
  ASSERT_GE(table, 0);
  ASSERT_LT(table, 7) << "on the short bar";
  g.h.tap("invButton" + std::to_string(table + 1));
  g.h.tapWorld(g.cell(0, up));
  ASSERT_EQ(g.held("craftingTable"), 0) << "built";

  // Beside it, the long panel shows the crafting table's list; a wooden pickaxe takes the last 3 wood.
  g.h.tap("inventoryButton");
  ASSERT_TRUE(g.shown("craftingInventory"));
  EXPECT_FALSE(g.shown("craftingInventorySelf"));
  g.h.tap("invBut28");
  EXPECT_EQ(g.held("woodPickaxe"), 1);
  EXPECT_EQ(g.held("wood"), 0);
  g.h.tap("inventoryButton");

  // With the pickaxe in hand, stone can be mined.
  int pickaxe = g.slotOf("woodPickaxe");
  ASSERT_GE(pickaxe, 0);
  ASSERT_LT(pickaxe, 7);
  g.h.tap("invButton" + std::to_string(pickaxe + 1));
  ObjectRef stone = &g.place(6, -3, up);
  g.h.tapWorld(g.cell(-3, up));
  EXPECT_FALSE(stone) << "mined";
  g.walkTo(-4.8f, [&] { return g.held("stone") >= 1; });
  EXPECT_EQ(g.held("stone"), 1);
}

}  // namespace
