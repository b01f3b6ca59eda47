/*
 * Counts play time up to `kInterval`, then keeps an advert due, with the timer resting at 0, until
 * one that is loaded has been shown.
 */
#include "game/advert_pacing.hpp"

#include "game/advert_service.hpp"
#include "game/display.hpp"

namespace advert_pacing {

void step(display& d, float dt) {
  if (d.adReady) return;
  if (d.adTimer < kInterval) {
    d.adTimer += dt;
  } else {
    d.adTimer = 0;
    d.adReady = true;
  }
}

bool showIfDue(display& d) {
  if (!d.adReady || !advert_service::fullScreenLoaded(d)) return false;
  advert_service::showFullScreen(d);
  d.adReady = false;
  return true;
}

}  // namespace advert_pacing
