/*
 * Leaves the finished game by having the scene manager load scene 0.
 */
#include "menus/gameEndButton.hpp"

#include "engine/game_loop.hpp"

void gameEndButton::OnClickNext() { SceneManager::load(0); }
