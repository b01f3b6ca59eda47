/*
 * Turns item indices into drop objects in the scene. A spill creates its drops one by one and
 * marks a drop that carries several items with a count, which is read back as one when absent. The
 * push is a separate step on an existing drop, so spilling alone moves nothing.
 */
#include "game/item_drops.hpp"

#include <string>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"

namespace {
constexpr float kPushSideways = 30.0f;
constexpr float kPushUp = 180.0f;
}  // namespace

Object* createItemDrop(display& d, int itemIndex, Vec2 at) {
  const Template* tpl = d.itemTemplate(itemIndex);
  if (!tpl) {
    Log::warn("MINING", "no item drop for item index " + std::to_string(itemIndex) + "; nothing dropped");
    return nullptr;
  }
  Object& drop = d.object().scene().instantiate(*tpl, Vec3(at, 0.0f));
  drop.show();
  return &drop;
}

void ItemCount::fields(Fields& f) const { f.add("count", count); }

int itemsIn(const Object& drop) {
  const ItemCount* stack = drop.get<ItemCount>();
  return stack && stack->count > 1 ? stack->count : 1;
}

int spillStack(display& d, int itemIndex, int count, Vec2 at) {
  // One drop per item made a chest of 2,000 stones freeze the game: a few drops, the last one
  // counting for the rest.
  int spilled = 0;
  // With 2,000 items the first seven drops carry 1 each and the eighth 1,993; with 3, three plain
  // drops. A count of zero or less spills nothing.
  for (int n = 0; n < kMaxDropsPerStack && spilled < count; ++n) {
    Object* drop = createItemDrop(d, itemIndex, at);
    if (!drop) return spilled;
    int carries = n == kMaxDropsPerStack - 1 ? count - spilled : 1;
    if (carries > 1) drop->add<ItemCount>().count = carries;
    spilled += carries;
  }
  return spilled;
}

void pushDrop(Object& drop) {
  float sideways = Random::realNumber(-kPushSideways, kPushSideways);
  if (RigidBody* body = drop.get<RigidBody>()) body->addForce({sideways, kPushUp});
}
