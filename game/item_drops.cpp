#include "game/item_drops.hpp"

#include <string>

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

void pushDrop(Object& drop) {
  float sideways = Random::realNumber(-kPushSideways, kPushSideways);
  if (RigidBody* body = drop.get<RigidBody>()) body->addForce({sideways, kPushUp});
}
