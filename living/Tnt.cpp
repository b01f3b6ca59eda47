// The TNT block: the fuse, the blast and what it leaves.
#include "living/Tnt.hpp"

#include <string>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"
#include "game/character.hpp"

namespace {
/// The inventory bar's buttons, which a blast leaves alone.
bool isShortBarButton(const std::string& name) {
  for (int i = 1; i <= 7; ++i)
    if (name == "invButton" + std::to_string(i)) return true;
  return false;
}

/// A copy of the effect `model` (its picture and its animation) at `at`, shown.
Object& copyEffect(Object& model, Vec2 at) {
  Object& copy = model.scene().create(model.name + "(Clone)");
  copy.hide();
  copy.setLocalScale(model.worldScale());
  copy.setPosition(Vec3(at, model.position().z));
  if (const SpriteRenderer* picture = model.get<SpriteRenderer>()) {
    SpriteRenderer& r = copy.add<SpriteRenderer>(picture->sprite, picture->sortingOrder);
    r.color = picture->color;
  }
  if (const Animator* animation = model.get<Animator>()) {
    Animator& a = copy.add<Animator>();
    a.clips = animation->clips;
    a.defaultClip = animation->defaultClip;
  }
  copy.show();
  return copy;
}
}  // namespace

void Tnt::fields(Fields& f) const {
  f.add("startedExplode", startedExplode);
  f.add("anim", anim);
  f.add("aSource", aSource);
}

void Tnt::created() {
  startedExplode = false;
  anim = object().get<Animator>();
  aSource = object().get<AudioSource>();
}

void Tnt::Explode() {
  if (startedExplode) return;
  startedExplode = true;
  startRoutine(explosion());
}

Routine Tnt::explosion() {
  if (Animator* a = anim.get()) a->setTrigger("exploding");
  co_await wait(kFuse);
  if (Animator* a = anim.get()) a->setTrigger(kFuseOut);

  display* d = display::main();
  ObjectRef effect;
  if (Object* holder = d ? d->effects.get() : nullptr; holder && holder->child(0))
    effect = &copyEffect(*holder->child(0), object().position().xy());
  else
    Log::warn("TNT", "no explosion effect (child 0 of the controller's effects) to show");
  if (d && d->globalSound)
    if (AudioSource* channel = aSource.get()) channel->play();
  blowUpSurroundings();

  // What is left of the block stays a moment, unseen and untouchable.
  if (SpriteRenderer* picture = object().get<SpriteRenderer>()) picture->sprite = Sprite{};
  for (Collider* c : object().getAll<Collider>()) c->setEnabled(false);

  co_await wait(kEffectLasts);
  if (Object* e = effect.get()) e->scene().remove(*e);
  co_await wait(kGoneAfter - kEffectLasts);
  object().scene().remove(object());
}

void Tnt::blowUpSurroundings() {
  Scene& scene = object().scene();
  Vec2 at = object().position().xy();
  bool playerHurt = false;
  for (Collider* c : scene.physics().overlapCircle(at, kRadius)) {
    Object& o = c->object();
    if (o.name == "tnt(Clone)" || isShortBarButton(o.name)) continue;  // no chain reaction
    if (Character* player = o.get<Character>()) {
      // Once, however many of the player's colliders lie in range.
      if (!playerHurt) player->minusHealthWithBounce(kDamage, at);
      playerHurt = true;
      continue;
    }
    scene.remove(o);
  }
}
