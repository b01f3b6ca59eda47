// The left-handed switch: the stored setting, the controller's copy of it and the tick.
#include "menus/leftHandedUI.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/store.hpp"
#include "game/display.hpp"
#include "game/saved_game.hpp"

void leftHandedUI::fields(Fields& f) const { f.add("tick", tick); }

bool leftHandedUI::stored() { return store().getInt(saved_game::kLeftHanded, 0) == 1; }

void leftHandedUI::created() {
  if (Object* mark = tick.get()) mark->setShown(stored());
}

void leftHandedUI::onClickLeftHanded() {
  bool on = !stored();
  store().setInt(saved_game::kLeftHanded, on ? 1 : 0);
  if (display* d = display::main()) d->globalLeftHanded = on;
  if (Object* mark = tick.get()) mark->setShown(on);
}
