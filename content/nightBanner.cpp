// The nightfall's announcement: the banner with the coins the night brought, and the zombies' arrival.
#include "content/nightBanner.hpp"

#include <string>

#include "engine/Animator.hpp"
#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "game/soundEffects.hpp"

void nightBanner::fields(Fields& f) const {
  f.add("banner", banner);
  f.add("coins", coins);
  f.add("arrivalDelay", arrivalDelay);
}

void nightBanner::nightHasFallen(int coinsEarned, int zombiesSent) {
  if (Text* t = coins.get()) t->text = "+" + std::to_string(coinsEarned);
  if (Object* b = banner.get()) {
    b->show();
    if (Animator* a = b->get<Animator>()) a->setTrigger("go");  // from its start, even if still showing
  }
  if (zombiesSent > 0) startRoutine(zombiesArrive());
}

Routine nightBanner::zombiesArrive() {
  co_await wait(arrivalDelay);
  soundEffects::playOnMain(Effect::ZombiesArrive);
}
