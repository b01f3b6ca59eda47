#pragma once
// What building and mining by touch share: the grid, the reach, the objects a query finds and the
// message popup.
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "game/grid.hpp"

class Collider;
class Object;
class Scene;
class display;

namespace world_edit {
using grid::kCell;
/// A block is built or mined only when it lies less than this from the player.
constexpr float kReach = 4.0f;

/// The objects of the colliders a query found, in the query's order, each once, leaving out objects
/// already marked for removal (a touch earlier in the same frame took them).
std::vector<Object*> objectsOf(const std::vector<Collider*>& colliders);
/// The object a touch at `point` acts on: the first one with a collider holding the point that is a
/// world object (a child of another object), not already marked for removal. The character and loose
/// item drops are no world objects: a finger on the character mines the block behind it, as the
/// outline of the touched cell shows.
Object* touchedObject(Scene& scene, Vec2 point);
/// The first of `objects` named `name`, or nullptr.
Object* firstNamed(const std::vector<Object*>& objects, const std::string& name);

/// True when `point` lies within reach of `from` (strictly less than 4 units, in the plane).
bool withinReach(Vec2 point, Vec2 from);
}  // namespace world_edit
