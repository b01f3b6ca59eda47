#pragma once
#include "game/saved_game.hpp"
#include "menus/settingSwitchUI.hpp"

/// The menu's "KEEP WORLD ON DEATH" switch: the stored setting "globalKeepWorld" (off unless a 1 is
/// stored), which the character's death reads.
class keepWorldUI : public settingSwitchUI {
public:
  keepWorldUI() { key = saved_game::kKeepWorld; }
  const char* className() const override { return "keepWorldUI"; }
};
