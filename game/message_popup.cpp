/*
 * Writes a message into the controller's popup and triggers its animation; post only adds a check
 * in front of show.
 */
#include "game/message_popup.hpp"

#include "engine/Animator.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"

namespace message_popup {

void show(display& d, const std::string& message) {
  Object* popup = d.blockError.get();
  if (!popup) {
    Log::warn("DISPLAY", "no message popup for \"" + message + "\"");
    return;
  }
  popup->show();
  if (Object* line = popup->child(1))
    if (Text* t = line->get<Text>()) t->text = message;
  if (Animator* a = popup->get<Animator>()) a->setTrigger("go");
}

void post(display& d, const std::string& message) {
  // With no popup this test fails and show is reached, so its warning is logged here too.
  if (Object* popup = d.blockError.get(); popup && popup->shown()) return;
  show(d, message);
}

}  // namespace message_popup
