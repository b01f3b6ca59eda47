// The left-handed switch: the stored setting, the controller's copy of it and the tick.
#include "menus/leftHandedUI.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "game/display.hpp"
#include "game/player_settings.hpp"

void leftHandedUI::fields(Fields& f) const { f.add("tick", tick); }

bool leftHandedUI::stored() { return player_settings::leftHandedStored(); }

void leftHandedUI::created() {
  if (Object* mark = tick.get()) mark->setShown(stored());
}

void leftHandedUI::onClickLeftHanded() {
  bool on = player_settings::toggleLeftHanded(display::main());
  if (Object* mark = tick.get()) mark->setShown(on);
}
