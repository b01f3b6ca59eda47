/*
 * Forwards the controller's advert requests to whatever `AdvertPlacement` the main camera carries,
 * looked up afresh on each call, so none of them keeps a pointer across a scene change.
 */
#include "game/advert_service.hpp"

#include "engine/log.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "game/advert_placement.hpp"
#include "game/display.hpp"

namespace advert_service {

AdvertPlacement* of(const display& d) {
  Camera* cam = d.object().scene().mainCamera();
  return cam ? cam->object().get<AdvertPlacement>() : nullptr;
}

bool fullScreenLoaded(const display& d) {
  AdvertPlacement* ads = of(d);
  return ads && ads->interstitialLoaded();
}

void showFullScreen(const display& d) {
  if (AdvertPlacement* ads = of(d))
    ads->showInit();
  else
    Log::warn("DISPLAY", "no advert service on the main camera");
}

// Unlike a full-screen request, a banner request without a service is dropped without a log line.
void showBanner(const display& d, bool shown) {
  AdvertPlacement* ads = of(d);
  if (!ads) return;
  if (shown)
    ads->ShowBanner();
  else
    ads->HideBanner();
}

}  // namespace advert_service
