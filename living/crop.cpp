/*
 * Turns a young crop ripe, either when its random wait ends or at once when a saved ripe state is
 * restored. Both paths meet in `ripen`, which sets the flag and swaps the picture.
 */
#include "living/crop.hpp"

#include <string>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "game/display.hpp"

namespace {
constexpr size_t kRipePicture = 1;
}

carrot::carrot() : Crop("carrot", &display::carrotSprite) {}
psenica::psenica() : Crop("psenica", &display::psenicaSprite) {}

void Crop::fields(Fields& f) const { f.add("grow", grow); }

void Crop::created() {
  grow = false;
  startRoutine(waithAndGrow());
}

Routine Crop::waithAndGrow() {
  // Game time: a paused game stops the wait. The routine ends with the crop when it is mined.
  co_await wait(Random::realNumber(kShortestGrowth, kLongestGrowth));
  ripen();
}

void Crop::restoreFlag(bool ripe) {
  // The wait begun in `created` still runs out after this; its second `ripen` merely sets the same
  // flag and picture.
  if (ripe)
    ripen();
  else
    grow = false;
}

void Crop::ripen() {
  // Set before the checks below, so a crop that cannot show its picture still counts as ripe.
  grow = true;
  display* d = display::main();
  SpriteRenderer* picture = object().get<SpriteRenderer>();
  if (!d || !picture) return;
  const std::vector<Sprite>& pictures = d->*pictures_;
  if (pictures.size() > kRipePicture)
    picture->sprite = pictures[kRipePicture];
  else
    Log::warn("CROP", object().name + " has no ripe picture; it ripens unseen");
}
