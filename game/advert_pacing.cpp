#include "game/advert_pacing.hpp"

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
  if (!d.adReady || !d.fullScreenAdLoaded()) return false;
  d.showAd();
  d.adReady = false;
  return true;
}

}  // namespace advert_pacing
