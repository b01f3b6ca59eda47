/*
 * Turns day into night for the controller: fall moves the day on, pays the coins, then has
 * sendZombies create the creatures, and last tells the notice both results. The living count in
 * zombiesCount rises with each zombie created and drops through zombieGone, which frees room for
 * later nights.
 */
#include "game/nightfall.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "game/catalogue.hpp"
#include "game/coin_balance.hpp"
#include "game/day_clock.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "game/nightfall_notice.hpp"

namespace nightfall {

void fall(display& d) {
  d.dan = false;
  ++d.dayCount;
  day_clock::showDay(d);

  // Taken before the payment so that the notice gets the change in the balance itself, not the
  // amount drawn.
  int before = display::globalCoins;
  coin_balance::add(Random::wholeNumber(70, 89));
  coin_balance::storeWithoutWaiting();

  int zombies = sendZombies(d);
  if (auto* notice = d.object().get<NightfallNotice>()) notice->nightHasFallen(display::globalCoins - before, zombies);
}

int sendZombies(display& d) {
  const Template* zombieTpl = d.blockTemplate(catalogue::id::kZombie1);
  if (!zombieTpl) {
    Log::warn("DISPLAY", "no zombie template at block index 62; the night brings none");
    return 0;
  }
  Object* hero = d.player.get();
  // Without a character, the strip around x 0 is kept clear instead.
  float heroX = hero ? hero->position().x : 0.0f;
  int wanted = Random::wholeNumber(6, 7);
  int counted = 0;
  while (counted < wanted) {
    // Tested before each creation: with 8 living zombies and 6 wanted, the loop stops after 2.
    if (d.zombiesCount >= kZombieLimit) break;
    int column = Random::wholeNumber(grid::kFirstColumn, grid::kLastColumn);
    float x = float(column) * grid::kCell;
    if (std::fabs(x - heroX) <= kZombieKeepAway) continue;  // too near: this attempt does not count
    Object& z = d.object().scene().instantiate(*zombieTpl, Vec3(x, kZombieHeight, zombieTpl->z));
    if (Object* folder = d.blocksFolder.get()) z.setParent(folder, true);
    z.show();
    ++d.zombiesCount;
    ++counted;
  }
  return counted;
}

void zombieGone(display& d) { d.zombiesCount = std::max(0, d.zombiesCount - 1); }

}  // namespace nightfall
