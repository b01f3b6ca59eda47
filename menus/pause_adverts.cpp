#include "menus/pause_adverts.hpp"

#include "ads/admob.hpp"
#include "engine/object.hpp"
#include "game/display.hpp"

void showAdvertIfDue() {
  display* d = display::main();
  if (!d || !d->adReady) return;
  admob* ads = d->object().get<admob>();
  if (!ads || !ads->interstitialLoaded()) return;
  d->showAd();
  d->adReady = false;
}
