/*
 * Raises the piston's plate and lowers it after a short wait.
 */
#include "living/piston.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"

void piston::Iskace() {
  Object* plate = object().child(0);
  if (!plate) {
    Log::warn("PISTON", object().name + " has no plate (child 0) to push");
    return;
  }
  plate->setLocalPosition({0, kPlateRise, 0});
  startRoutine(plateBack());
}

Routine piston::plateBack() {
  co_await wait(kPushLasts);
  // Looked up afresh, since the plate may have gone during the wait.
  if (Object* plate = object().child(0)) plate->setLocalPosition({0, 0, 0});
}
