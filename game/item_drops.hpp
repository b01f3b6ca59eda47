#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

class display;
class Object;
class Scene;

/// Creates the item drop of item index `itemIndex` (`display::items`) at `at`, depth 0, unrotated,
/// outside the world container, and shows it. Returns nullptr, with a log line, when the table has no
/// drop for that index.
Object* createItemDrop(display& d, int itemIndex, Vec2 at);

/// On a drop that stands for more than one item of its kind (the rest of a large spilled stack): how
/// many. A drop without it is one item; a pickup adds the whole count.
class ItemCount : public Component {
public:
  int count = 1;
  const char* className() const override { return "ItemCount"; }
  void fields(Fields& f) const override;
};

/// The number of items `drop` stands for.
int itemsIn(const Object& drop);
/// Makes `drop` stand for `more` items besides its own (a drop merged into it).
void addItems(Object& drop, int more);

/// A stack spills one drop per item up to this many drops; the last of them carries the rest.
inline constexpr int kMaxDropsPerStack = 8;
/// Spills `count` items of item index `itemIndex` at `at` as drops (bounded work, nothing lost); a
/// large spill, of many stacks, is shown over a few steps (`DropPile`). Returns the number of items
/// spilled: 0, with a log line, when the table has no drop for the index.
int spillStack(display& d, int itemIndex, int count, Vec2 at);

/// The one push a mined drop gets: a force of (r, 180), r a real number from -30 to 30, through its
/// rigid body's next physics step. A drop without a rigid body stays where it is.
void pushDrop(Object& drop);

/// One item drop as it lies in the world: what it is, how many items it stands for and where it is.
/// The saved game keeps every drop as one of these (under "saveDrops1").
struct DropRecord {
  int itemIndex = 0;
  int count = 1;
  Vec2 at;
  bool operator==(const DropRecord&) const = default;
};

/// Every item drop lying in `scene`, inside the world container (thrown ones) or outside it, in
/// creation order. Drops removed this frame (picked up) are left out.
std::vector<Object*> itemDropsIn(const Scene& scene);
/// The records of those drops, in the same order.
std::vector<DropRecord> dropsLyingIn(const Scene& scene);
/// Creates the drop of `record` at rest where it lay, standing for its count. Returns nullptr, with a
/// log line, when the table has no drop for its item index.
Object* restoreDrop(display& d, const DropRecord& record);
