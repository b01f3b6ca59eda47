/*
 * Builds a toggle button and attaches the behaviour that receives its clicks, handing it the tick
 * found inside the button's box; without a box, the tick is left unset.
 */
#include "content/left_handed.hpp"

#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "menus/leftHandedUI.hpp"

Object& leftHandedSwitch(Scene& s, Object& parent, const ui_kit::Place& at) {
  Object& b = ui_kit::toggleButton(s, parent, "leftHandedButton", "LEFT-HANDED",
                                   SpriteSheet::global().find("ui/leftHand"), at);
  auto& ui = b.add<leftHandedUI>();
  if (Object* box = b.findChild("box")) ui.tick = box->findChild("tick");
  b.get<Button>()->onClick = ui_kit::callOn(ui, &leftHandedUI::onClickLeftHanded);
  return b;
}
