/*
 * Clears `adReady` only after `showAd`, so a break with no advert loaded keeps the allowance.
 */
#include "menus/pause_adverts.hpp"

#include "engine/object.hpp"
#include "game/advert_placement.hpp"
#include "game/display.hpp"

void showAdvertIfDue() {
  display* d = display::main();
  if (!d || !d->adReady) return;
  AdvertPlacement* ads = d->object().get<AdvertPlacement>();
  if (!ads || !ads->interstitialLoaded()) return;
  d->showAd();
  d->adReady = false;
}
