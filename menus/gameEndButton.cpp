/*
 * Leaves the game-over panel by loading a scene; playing on stores the load flag first.
 */
#include "menus/gameEndButton.hpp"

#include "engine/game_loop.hpp"
#include "engine/store.hpp"
#include "game/saved_game.hpp"

void gameEndButton::OnClickNext() { SceneManager::load(0); }

void gameEndButton::OnClickPlayOn() {
  store().setInt(saved_game::kLoadGame, 1);
  SceneManager::load(1);
}
