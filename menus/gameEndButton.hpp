#pragma once
#include "engine/component.hpp"

/// The game-over panel's buttons: back to the menu, saving nothing; or, when the death kept the world
/// (saved with the character back at its start), playing on in it.
class gameEndButton : public Component {
public:
  const char* className() const override { return "gameEndButton"; }
  void OnClickNext();
  void OnClickPlayOn();
};
