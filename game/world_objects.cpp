/*
 * Places one block from the controller's table into the controller's scene, taking the depth from
 * its template.
 */
#include "game/world_objects.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"

Object* createWorldObject(display& d, int index, Vec2 at) {
  const Template* tpl = d.blockTemplate(index);
  if (!tpl) {
    Log::warn("WORLD", "no block template at index " + std::to_string(index) + "; nothing placed");
    return nullptr;
  }
  Object& o = d.object().scene().instantiate(*tpl, Vec3(at, tpl->z));
  // Without a folder the object is still returned, just not reparented.
  if (Object* folder = d.blocksFolder.get()) o.setParent(folder, true);
  return &o;
}
