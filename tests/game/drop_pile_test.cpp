// The keeper of the world's item drops: a large spill shown a stack a step, and resting drops of one
// item that lie together merged, with not one item lost on the way.
#include <gtest/gtest.h>

#include "game/DropPile.hpp"
#include "game/catalogue.hpp"
#include "game/item_drops.hpp"
#include "tests/editing/world_edit_fixture.hpp"

using namespace world_edit_test;

namespace {
using catalogue::id::kStone;
using catalogue::id::kWood;
using catalogue::id::kEgg;

/// A floor of stone from column 2 to column 12 on row 0, clear of the character (held at column -2).
struct DropWorld : EditWorld {
  DropWorld() {
    build();
    for (int c = 2; c <= 12; ++c) block(kStone, c, 0);
  }
  Vec2 onTheFloor(float column) { return {column * 1.6f, 1.6f}; }
  DropPile* pile() { return d->object().get<DropPile>(); }
  int items(int k) {
    int n = 0;
    for (Object* o : drops(k)) n += itemsIn(*o);
    return n;
  }
  int shown(int k) {
    int n = 0;
    for (Object* o : drops(k)) n += o->shown() ? 1 : 0;
    return n;
  }
};

// Fourteen stacks broken out of a chest at once made a heap of 112 bodies in one step: the first
// stack shows at once, the rest a stack a fixed step, and every item stays counted.
TEST(DropPile, ALargeSpillShowsAStackAStepAndKeepsEveryItem) {
  DropWorld w;
  for (int stack = 0; stack < 14; ++stack) spillStack(*w.d, stack % 2 ? kWood : kStone, 40, w.onTheFloor(7));
  ASSERT_NE(w.pile(), nullptr);
  EXPECT_EQ(w.shown(kStone) + w.shown(kWood), DropPile::kShownPerStep) << "the first stack at once";
  EXPECT_EQ(w.pile()->waiting(), size_t(14 * kMaxDropsPerStack - DropPile::kShownPerStep));
  EXPECT_EQ(w.items(kStone), 7 * 40);
  EXPECT_EQ(w.items(kWood), 7 * 40);
  int saved = 0;
  for (const DropRecord& r : dropsLyingIn(w.h.scene())) saved += r.count;
  EXPECT_EQ(saved, 14 * 40) << "a save while the spill waits keeps every item";

  w.h.frames(1, 0.02f);  // the keeper starts
  const size_t before = w.pile()->waiting();
  w.h.frames(2, 0.02f);  // one fixed step each
  EXPECT_EQ(w.pile()->waiting(), before - 2 * DropPile::kShownPerStep);
  w.h.seconds(6);
  EXPECT_EQ(w.pile()->waiting(), 0u);
  EXPECT_EQ(w.items(kStone), 7 * 40) << "merged, not lost";
  EXPECT_EQ(w.items(kWood), 7 * 40);
  EXPECT_LT(w.drops(kStone).size() + w.drops(kWood).size(), size_t(40)) << "the heap merged";
}

/// What an egg is to its drop: a drop that does more than lie there and be picked up.
struct Hatches : Component {
  const char* className() const override { return "Hatches"; }
};

// Two stones side by side on the floor become one drop that counts for both; a wood beside them, a
// stone far off, and drops that do more (an egg hatches) stay as they are.
TEST(DropPile, RestingDropsOfOneItemThatLieTogetherMerge) {
  DropWorld w;
  Object* left = createItemDrop(*w.d, kStone, w.onTheFloor(5));
  Object* right = createItemDrop(*w.d, kStone, w.onTheFloor(5) + Vec2{0.72f, 0});
  addItems(*right, 4);  // a drop that already counts for five
  createItemDrop(*w.d, kWood, w.onTheFloor(5) - Vec2{0.72f, 0});
  createItemDrop(*w.d, kStone, w.onTheFloor(11));
  createItemDrop(*w.d, kEgg, w.onTheFloor(8))->add<Hatches>();
  createItemDrop(*w.d, kEgg, w.onTheFloor(8) + Vec2{0.72f, 0})->add<Hatches>();
  ASSERT_TRUE(left && right);
  w.h.seconds(3);

  std::vector<Object*> stones = w.drops(kStone);
  ASSERT_EQ(stones.size(), 2u) << "the pair merged, the far one did not";
  EXPECT_EQ(w.items(kStone), 7);
  EXPECT_EQ(itemsIn(*stones[0]) + itemsIn(*stones[1]), 7);
  EXPECT_TRUE(itemsIn(*stones[0]) == 6 || itemsIn(*stones[1]) == 6);
  EXPECT_EQ(w.drops(kWood).size(), 1u);
  EXPECT_EQ(w.drops(kEgg).size(), 2u) << "drops that do more are never merged";
}

// A drop picked up (removed) before the merge never counts twice: the one left keeps its own count.
TEST(DropPile, ADropOnItsWayOutIsNotMerged) {
  DropWorld w;
  Object* kept = createItemDrop(*w.d, kStone, w.onTheFloor(5));
  Object* taken = createItemDrop(*w.d, kStone, w.onTheFloor(5) + Vec2{0.72f, 0});
  w.h.seconds(0.1f);
  w.h.scene().remove(*taken);
  EXPECT_EQ(w.pile()->mergeResting(), 0);
  w.h.seconds(2);
  ASSERT_EQ(w.drops(kStone), std::vector<Object*>{kept});
  EXPECT_EQ(itemsIn(*kept), 1);
}
}  // namespace
