#include "living/deleteArea.hpp"

#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "game/character.hpp"

void deleteArea::take(const Contact& c) {
  // The player is known by its behaviour, not its name: each of the three characters is spared.
  if (!c.other || c.other->get<Character>()) return;
  c.other->scene().remove(*c.other);
}
