#include "game/game_save.hpp"

#include "engine/store.hpp"
#include "game/display.hpp"
#include "game/saved_game.hpp"

namespace game_save {

bool firstChestOfANewWorld(display& d) {
  if (d.createdChestStuff || saved_game::exists(store())) return false;
  d.createdChestStuff = true;
  return true;
}

}  // namespace game_save
