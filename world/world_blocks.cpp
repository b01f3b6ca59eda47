#include "world/world_blocks.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"

namespace world_blocks {
namespace {
constexpr float kFreeRadius = 0.1f;
}

Object* place(display& d, int index, Vec2 at) {
  const Template* tpl = d.blockTemplate(index);
  if (!tpl) {
    Log::warn("WORLD", "no block template at index " + std::to_string(index) + "; nothing placed");
    return nullptr;
  }
  Scene& scene = d.object().scene();
  Object& o = scene.instantiate(*tpl, Vec3(at, tpl->z));
  if (Object* folder = d.blocksFolder.get()) o.setParent(folder, true);
  o.show();
  return &o;
}

bool cellFree(Scene& scene, Vec2 centre) { return scene.physics().overlapCircle(centre, kFreeRadius).empty(); }
}  // namespace world_blocks
