/*
 * Decides at start whether a leaf will drop something; one that will runs a routine that waits,
 * then calls tryToDrop until it returns true.
 */
#include "world/drvoLisce.hpp"

#include <string>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"

namespace id = catalogue::id;

namespace {
constexpr float kNear = 20;
constexpr float kDropBelow = 0.5f;
}  // namespace

void drvoLisce::fields(Fields& f) const { f.add("g", g); }

void drvoLisce::start() {
  g = Random::wholeNumber(0, 7);
  if (g == 1) startRoutine(dropping());
}

Routine drvoLisce::dropping() {
  co_await wait(float(Random::wholeNumber(50, 129)));
  while (!tryToDrop()) co_await wait(float(Random::wholeNumber(20, 29)));
}

// True ends the routine. That includes a missing template, so the warning is not repeated at every
// retry.
bool drvoLisce::tryToDrop() {
  display* d = display::main();
  Object* hero = d ? d->player.get() : nullptr;
  if (!hero) return false;
  Vec2 at = object().position().xy();
  if ((hero->position().xy() - at).length() >= kNear) return false;

  // Drawn only once the player is near. Of the five results, three give an apple, one a golden
  // apple and one a sapling item, which depends on the object's exact name.
  int r = Random::wholeNumber(0, 4);
  int k = r <= 2 ? id::kApple : r == 3 ? id::kAppleGolden : object().name == "leaves(Clone)" ? id::kGrana : id::kGranaDesert;
  const Template* drop = d->itemTemplate(k);
  if (!drop) {
    Log::warn("WORLD", "no item drop at index " + std::to_string(k) + "; the leaf stays and drops nothing");
    return true;
  }
  Object& item = object().scene().instantiate(*drop, Vec3(at.x, at.y - kDropBelow, 0));
  item.show();
  object().scene().remove(object());
  return true;
}
