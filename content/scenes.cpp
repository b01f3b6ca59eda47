#include "content/scenes.hpp"

#include "engine/game_loop.hpp"
#include "engine/scene.hpp"

void registerGameScenes() {
  auto& loop = GameLoop::get();
  loop.defineScene("Menu", 0, [](Scene&) {});
  loop.defineScene("Staza1", 1, [](Scene&) {});
}
