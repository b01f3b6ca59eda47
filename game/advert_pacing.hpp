#pragma once
// Full-screen advert pacing: at most one full-screen advert per 50 s of play. The controller steps it
// each frame; the placements show one only when it is due: closing the long inventory (inventory/),
// pausing and going back (menus/) and waking after sleep (game/).
class display;

namespace advert_pacing {

/// Seconds of play between two full-screen adverts.
inline constexpr float kInterval = 50;

/// Gathers `dt` seconds of play in the controller's `adTimer`; once 50 s have gathered, an advert is due
/// (`adReady`) and the timer waits at 0 until one is shown.
void step(display& d, float dt);

/// Shows the full-screen advert when one is due and the advertising service has one loaded; it is then
/// no longer due. Returns true when it was shown.
bool showIfDue(display& d);

}  // namespace advert_pacing
