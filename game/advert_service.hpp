#pragma once
// The controller's way to the advertising service (the `AdvertPlacement` on the main camera): the
// full-screen advert and the banner. A scene without one shows no adverts. Called from game/ (advert
// pacing) and, through `display::showBanner`, from inventory/ (the long inventory shows the banner).
class AdvertPlacement;
class display;

namespace advert_service {

/// The advertising service on the controller's main camera, or nullptr.
AdvertPlacement* of(const display& d);
/// True when the service has a full-screen advert loaded.
bool fullScreenLoaded(const display& d);
/// Shows the full-screen advert (the callers check that one is loaded); without a service it is logged.
void showFullScreen(const display& d);
/// Shows or hides the banner.
void showBanner(const display& d, bool shown);

}  // namespace advert_service
