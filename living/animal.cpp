// The farm animals' shared life: wandering, floating, eggs, births and growing up.
#include "living/animal.hpp"

#include <cmath>

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"
#include "game/item_drops.hpp"
#include "game/world_objects.hpp"

namespace {
constexpr float kCell = 1.6f;
constexpr int kEggItem = 15;
constexpr float kShortestWalk = 1, kLongestWalk = 3;
constexpr float kShortestStand = 3, kLongestStand = 10;
constexpr float kShortestLay = 80, kLongestLay = 500;
constexpr float kShortestPregnancy = 300, kLongestPregnancy = 600;
constexpr float kShortestGrowth = 100, kLongestGrowth = 150;

bool coinFlip() { return Random::wholeNumber(0, 1) == 0; }
}  // namespace

void FarmAnimal::fields(Fields& f) const {
  f.add("go", go);
  f.add("dir", dir);
  f.add("rb", rb);
  f.add("anim", anim);
  if (kind_.breeds) f.add("small", small);
  f.add("aSource", aSource);
}

void FarmAnimal::created() {
  aSource = object().get<AudioSource>();
  rb = object().get<RigidBody>();
  anim = object().get<Animator>();
  startRoutine(waitRunAndChangeDirection());
  if (kind_.laysEggs) startRoutine(waitAndDropEgg());
  if (!kind_.breeds) return;
  // One draw for every animal; only an adult's decides whether this life of it ever breeds.
  bool breeds = coinFlip();
  if (small)
    startRoutine(WaitAndGrowUp());
  else if (breeds)
    startRoutine(WaitAndCreateChildren());
}

void FarmAnimal::update() {
  if (!go) return;
  if (RigidBody* body = rb.get()) body->setVelocity({float(dir) * kSpeed, body->velocity().y});
}

void FarmAnimal::onTriggerStay(const Contact& c) {
  if (!c.other || c.other->name != "water(Clone)") return;
  if (RigidBody* body = rb.get()) body->setVelocity({body->velocity().x, kSpeed});
}

// ---- wandering -------------------------------------------------------------------------------------

Routine FarmAnimal::waitRunAndChangeDirection() {
  // The routine belongs to this object: it ends unresumed when the animal is removed.
  for (;;) {
    go = true;
    trigger(kind_.walkTrigger);
    dir = Random::wholeNumber(0, 1) * 2 - 1;
    faceWalkingDirection();
    co_await wait(Random::realNumber(kShortestWalk, kLongestWalk));

    go = false;
    trigger("stay");
    float stand = Random::realNumber(kShortestStand, kLongestStand);
    callIfPlayerNear();  // only the end of a walk is heard
    co_await wait(stand);
  }
}

void FarmAnimal::trigger(const char* name) {
  if (Animator* a = anim.get()) a->setTrigger(name);
}

void FarmAnimal::faceWalkingDirection() {
  // The pictures face left: a negative horizontal scale faces right.
  Vec2 s = object().localScale();
  object().setLocalScale({std::fabs(s.x) * float(-dir), s.y});
}

void FarmAnimal::callIfPlayerNear() {
  display* d = display::main();
  if (!d || !d->globalSound) return;
  Object* player = d->player.get();
  AudioSource* channel = aSource.get();
  if (!player || !channel) return;
  if ((player->position().xy() - object().position().xy()).length() >= kHearingRange) return;
  d->playSound(kind_.sound, channel);
}

// ---- eggs ------------------------------------------------------------------------------------------

Routine FarmAnimal::waitAndDropEgg() {
  for (;;) {
    co_await wait(Random::realNumber(kShortestLay, kLongestLay));
    layEgg();
  }
}

void FarmAnimal::layEgg() {
  // A laid egg is an ordinary item to pick up: it is not thrown, so it never hatches.
  if (display* d = display::main()) createItemDrop(*d, kEggItem, object().position().xy());
}

// ---- young ones ------------------------------------------------------------------------------------

Routine FarmAnimal::WaitAndCreateChildren() {
  for (;;) {
    co_await wait(Random::realNumber(kShortestPregnancy, kLongestPregnancy));
    giveBirth();
    // A first young one always comes; each further one with chance 1/2.
    if (!coinFlip() || small) co_return;
  }
}

void FarmAnimal::giveBirth() {
  display* d = display::main();
  if (!d) return;
  float side = float(Random::wholeNumber(0, 1) * 2 - 1);
  Object* young = createWorldObject(*d, kind_.blockIndex, object().position().xy() + Vec2(kCell * side, 0));
  if (!young) return;
  young->setLocalScale({kYoungScale, kYoungScale});
  if (FarmAnimal* a = young->get<FarmAnimal>()) a->small = true;
  young->show();  // its creation starts its wandering and its growing up
}

Routine FarmAnimal::WaitAndGrowUp() {
  co_await wait(Random::realNumber(kShortestGrowth, kLongestGrowth));
  small = false;
  Vec2 s = object().localScale();
  object().setLocalScale({std::copysign(kAdultScale, s.x), kAdultScale});
  Vec3 at = object().position();
  object().setPosition(Vec3(at.x, at.y + kGrowUpLift, at.z));
  if (coinFlip()) startRoutine(WaitAndCreateChildren());
}
