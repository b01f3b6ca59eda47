/*
 * Turns a press into the current player's jump, ignored if any link is missing.
 */
#include "player/JumpButton.hpp"

#include "engine/object.hpp"
#include "game/display.hpp"
#include "player/stick.hpp"

void JumpButton::OnPointerDown() {
  display* d = display::main();
  Object* p = d ? d->player.get() : nullptr;
  if (stick* s = p ? p->get<stick>() : nullptr) s->Jump();
}
