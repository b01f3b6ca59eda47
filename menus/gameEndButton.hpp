#pragma once
#include "engine/component.hpp"

/// The game-over panel's button: back to the menu, saving nothing.
class gameEndButton : public Component {
public:
  const char* className() const override { return "gameEndButton"; }
  void OnClickNext();
};
