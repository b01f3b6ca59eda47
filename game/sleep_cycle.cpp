/*
 * Runs the night as one coroutine in three stages, parted by two waits.
 */
#include "game/sleep_cycle.hpp"

#include "engine/Animator.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "game/advert_pacing.hpp"
#include "game/character.hpp"
#include "game/day_clock.hpp"
#include "game/display.hpp"

namespace sleep_cycle {

Routine sleepThrough(display& controller) {
  Ref<display> self(&controller);
  if (Object* fade = controller.fadeSleep.get()) fade->show();
  co_await wait(kAsleep);

  // The controller may be destroyed during a wait, so the pointer comes from `self` again, not
  // from the parameter.
  display* d = self.get();
  if (!d) co_return;
  advert_pacing::showIfDue(*d);
  if (Object* fade = d->fadeSleep.get())
    if (Animator* a = fade->get<Animator>()) a->setTrigger("fadeOut");
  day_clock::wakeInTheMorning(*d);
  co_await wait(kWaking);

  // `d` from before this second wait may dangle by now.
  d = self.get();
  if (!d) co_return;
  if (Character* s = d->character()) s->wakeUp();
}

}  // namespace sleep_cycle
