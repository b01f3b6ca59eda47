/*
 * Turns the colliders that physics queries find into the objects that touch editing works on, and
 * measures reach; nothing here changes the scene.
 */
#include "editing/world_edit.hpp"

#include <algorithm>

#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"

namespace world_edit {
std::vector<Object*> objectsOf(const std::vector<Collider*>& colliders) {
  std::vector<Object*> out;
  for (Collider* c : colliders) {
    if (!c) continue;
    Object* o = &c->object();
    // An object with several colliders comes up once for each of them; the search keeps its first
    // place, and so the query's order.
    if (o->removing() || std::find(out.begin(), out.end(), o) != out.end()) continue;
    out.push_back(o);
  }
  return out;
}

Object* touchedObject(Scene& scene, Vec2 point) {
  // With no direction and no length the ray is a point test.
  for (const RayHit& hit : scene.physics().raycast(point, {0, 0}, 0.0f)) {
    Object* o = hit.collider ? &hit.collider->object() : nullptr;
    if (o && !o->removing() && o->parent()) return o;
  }
  return nullptr;
}

Object* firstNamed(const std::vector<Object*>& objects, const std::string& name) {
  for (Object* o : objects)
    if (o->name == name) return o;
  return nullptr;
}

bool withinReach(Vec2 point, Vec2 from) { return (point - from).length() < kReach; }
}  // namespace world_edit
