// A stored on/off setting and its switch.
#include "menus/settingSwitchUI.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/store.hpp"

void settingSwitchUI::fields(Fields& f) const {
  f.add("tick", tick);
  f.add("key", key);
}

bool settingSwitchUI::stored() const { return store().getInt(key, 0) == 1; }

void settingSwitchUI::created() {
  if (Object* mark = tick.get()) mark->setShown(stored());
}

void settingSwitchUI::onClickSwitch() {
  // Flips what the store holds, not what the mark shows: a stored 7 reads as off, so the touch
  // writes 1.
  bool on = !stored();
  store().setInt(key, on ? 1 : 0);
  if (Object* mark = tick.get()) mark->setShown(on);
  // Comes last, so an override finds the setting already stored.
  switched(on);
}
