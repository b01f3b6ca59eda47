#include "content/scenes.hpp"

#include "content/game_assets.hpp"
#include "content/menu.hpp"
#include "content/staza1.hpp"
#include "engine/game_loop.hpp"
#include "engine/scene.hpp"

void registerGameScenes() {
  // The art is drawn once per process; the sounds are loaded into the sound device of this run.
  ensureGameArt();
  gameSounds();
  auto& loop = GameLoop::get();
  loop.defineScene("Menu", 0, [](Scene& s) { buildMenu(s); });
  loop.defineScene("Staza1", 1, [](Scene& s) { buildStaza1(s); });
}
