/*
 * Creates and shows blocks without testing for overlap; callers wanting a free spot ask `cellFree`
 * before `place`.
 */
#include "world/world_blocks.hpp"

#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "game/world_objects.hpp"

namespace world_blocks {
namespace {
constexpr float kFreeRadius = 0.1f;
}

Object* place(display& d, int index, Vec2 at) {
  Object* o = createWorldObject(d, index, at);
  if (o) o->show();
  return o;
}

// A collider lying wholly beyond 0.1 from `centre` goes unnoticed.
bool cellFree(Scene& scene, Vec2 centre) { return scene.physics().overlapCircle(centre, kFreeRadius).empty(); }
}  // namespace world_blocks
