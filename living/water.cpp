// Water and lava make stone between them.
#include "living/water.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"
#include "game/world_objects.hpp"

namespace {
constexpr int kStone = 6;
constexpr int kStoneFormingSound = 7;
// Small on purpose: only something at the midpoint itself blocks a stone, not a block standing
// near it.
constexpr float kFreeRadius = 0.1f;
}  // namespace

void water::fields(Fields& f) const { f.add("aSource", aSource); }

void water::created() {
  aSource = object().get<AudioSource>();
  Physics& physics = object().scene().physics();
  for (Collider* c : physics.overlapCircle(object().position().xy(), kLavaSearchRadius))
    if (c->object().name == "lava(Clone)") callCreateStone(*c);
}

void water::callCreateStone(const Collider& coll) { startRoutine(createStone(ObjectRef(&coll.object()))); }

// One routine runs per watched lava. The lava is held by reference object because it can vanish
// during a wait, so it is looked up again after each one.
Routine water::createStone(ObjectRef lava) {
  // Ends with the water when it is removed, and at the first check after its lava is gone.
  for (;;) {
    // The wait comes first, so a stone never forms at the moment the lava is noticed.
    co_await wait(kFormEvery);
    const Object* l = lava.get();
    if (!l || l->removing()) co_return;
    formStoneBeside(*l);
  }
}

void water::formStoneBeside(const Object& lava) {
  display* d = display::main();
  if (!d) return;
  Vec2 here = object().position().xy();
  // Only x is averaged: water at (2, 5) and lava at (4, 6) give (3, 5).
  Vec2 between{(lava.position().x + here.x) / 2, here.y};
  if (!object().scene().physics().overlapCircle(between, kFreeRadius).empty()) return;
  // Sound is optional: when it is off or the clip list is too short, the stone is still made.
  if (d->globalSound && size_t(kStoneFormingSound) < d->soundClips.size())
    if (AudioSource* channel = aSource.get()) {
      channel->clip = d->soundClips[size_t(kStoneFormingSound)];
      channel->play();
    }
  if (Object* stone = createWorldObject(*d, kStone, between)) stone->show();
}
