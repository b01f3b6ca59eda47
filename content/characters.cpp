// Stand-in until the player's behaviours land: three hidden, empty character objects.
#include "content/characters.hpp"

#include "engine/scene.hpp"

std::vector<Object*> buildCharacters(Scene& scene, const CharacterLinks&) {
  std::vector<Object*> out;
  for (const char* name : {"stick", "stick2", "stick3"}) {
    Object& o = scene.create(name);
    o.hide();
    out.push_back(&o);
  }
  return out;
}

void addCameraFollow(Object&, Object*, Object*, Object*) {}
void bindJumpButton(Object&) {}
