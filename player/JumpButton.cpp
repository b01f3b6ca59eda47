#include "player/JumpButton.hpp"

#include "engine/object.hpp"
#include "engine/time.hpp"
#include "game/display.hpp"
#include "player/stick.hpp"

void JumpButton::OnPointerDown() {
  // Its key still reaches it under the pause panel; a jump taken there would spring out on continuing.
  if (Time::timeScale() == 0) return;
  display* d = display::main();
  Object* p = d ? d->player.get() : nullptr;
  if (stick* s = p ? p->get<stick>() : nullptr) s->Jump();
}
