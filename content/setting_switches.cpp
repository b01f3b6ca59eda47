/*
 * Both switches come from one template, which builds the toggle button, adds the behaviour to that
 * same object, then gives it the tick and the click handler.
 */
#include "content/setting_switches.hpp"

#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "menus/leftHandedUI.hpp"
#include "menus/keepWorldUI.hpp"

namespace {
/// A switch with its behaviour `Switch`: the tick shows the setting, a touch flips it.
template <class Switch>
Object& settingSwitch(Scene& s, Object& parent, const std::string& name, const std::string& caption,
                      const std::string& icon, const ui_kit::Place& at, void (Switch::*onClick)()) {
  Object& b = ui_kit::toggleButton(s, parent, name, caption, SpriteSheet::global().find(icon), at);
  auto& ui = b.add<Switch>();
  // The tick is looked up by name inside "box"; with no box, the behaviour keeps its initial
  // `tick`.
  if (Object* box = b.findChild("box")) ui.tick = box->findChild("tick");
  // Relies on `toggleButton` having put a Button on this object.
  b.get<Button>()->onClick = ui_kit::callOn(ui, onClick);
  return b;
}
}  // namespace

Object& leftHandedSwitch(Scene& s, Object& parent, const ui_kit::Place& at) {
  return settingSwitch<leftHandedUI>(s, parent, "leftHandedButton", "LEFT-HANDED", "ui/leftHand", at,
                                     &leftHandedUI::onClickLeftHanded);
}

Object& keepWorldSwitch(Scene& s, Object& parent, const ui_kit::Place& at) {
  // The handler must be a non-const void member without arguments to fit the template's parameter.
  return settingSwitch<keepWorldUI>(s, parent, "keepWorldButton", "KEEP WORLD ON DEATH", "block/grass", at,
                                    &keepWorldUI::onClickSwitch);
}
