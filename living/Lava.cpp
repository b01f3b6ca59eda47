/*
 * New lava passes its collider to the water blocks it finds beside it.
 */
#include "living/Lava.hpp"

#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "living/water.hpp"

void Lava::created() {
  Collider* own = object().get<Collider>();
  if (!own) return;
  Vec2 at = object().position().xy();
  Physics& physics = object().scene().physics();
  // The box reaches 3.2 to each side but is only 0.2 high, which keeps it within the row.
  for (Collider* c : physics.overlapArea(at + Vec2(-kWaterReach, kRowHalfHeight), at + Vec2(kWaterReach, -kRowHalfHeight)))
    if (c->object().name == "water(Clone)")
      if (water* w = c->object().get<water>()) w->callCreateStone(*own);
}
