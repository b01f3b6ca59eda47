// What a fight with a zombie looks and sounds like: the flash and sparks of a blow, the dust of its
// knock-back, the burst of its death.
#include "living/zombieFeel.hpp"

#include <cmath>

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/Particles.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "game/soundEffects.hpp"
#include "living/zombie.hpp"

namespace {
constexpr float kBlinkSeconds = 0.06f;  // the flash blinks on and off at this pace
constexpr float kDustEvery = 0.035f;    // seconds between two puffs of dust while thrown back
constexpr float kChestHeight = 0.5f;    // where a blow lands, above the zombie's centre
constexpr float kFeetDepth = 1.35f;     // its feet, below its centre
constexpr Color kSpark{1, 0.95f, 0.7f, 1}, kSparkHot{1, 0.6f, 0.25f, 1};
constexpr Color kDust{0.72f, 0.68f, 0.6f, 0.6f};
}  // namespace

void zombieFeel::fields(Fields& f) const {
  f.add("bursts", bursts);
  f.add("colours", colours);
  f.add("frames", frames);
  f.add("hitFrames", hitFrames);
  f.add("spark", spark);
  f.add("flashSeconds", flashSeconds);
  f.add("sparksPerBlow", sparksPerBlow);
  f.add("piecesAtDeath", piecesAtDeath);
}

void zombieFeel::start() {
  if (!bursts.get())
    if (Object* pool = object().scene().find(kBurstsName)) bursts = pool->get<Particles>();
  if (const zombie* z = object().get<zombie>()) lastHealth_ = z->health;
  seed_ ^= uint32_t(object().id().index) * 0x85EBCA6Bu;  // no two zombies throw the same sparks
}

float zombieFeel::random(float low, float high) {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return low + (high - low) * float(seed_ >> 8) / float(1u << 24);
}

Vec2 zombieFeel::awayFromPlayer() const {
  const zombie* z = object().get<zombie>();
  const Object* p = z ? z->player.get() : nullptr;
  if (!p) return {1, 0};
  return {object().position().x >= p->position().x ? 1.0f : -1.0f, 0};
}

void zombieFeel::update() {
  const zombie* z = object().get<zombie>();
  if (!z) return;
  if (z->health < lastHealth_) struck();
  lastHealth_ = z->health;

  if (flashLeft_ > 0) flashLeft_ -= Time::deltaTime();

  // Thrown back, it skids: dust from its feet behind it.
  Particles* pool = bursts.get();
  if (!z->udaren || !pool) return;
  dustEvery_ -= Time::deltaTime();
  if (dustEvery_ > 0) return;
  dustEvery_ = kDustEvery;
  const RigidBody* body = z->rb.get();
  float vx = body ? body->velocity().x : 0;
  Particles::Spark s;
  s.at = object().position().xy() + Vec2{random(-0.3f, 0.3f), -kFeetDepth};
  s.velocity = {-vx * 0.15f + random(-0.6f, 0.6f), random(0.8f, 2.2f)};
  s.color = kDust;
  s.life = random(0.3f, 0.45f);
  s.scaleFrom = random(1.4f, 2.0f);
  s.scaleTo = 3;
  s.gravity = 0.05f;
  pool->emit(s);
}

void zombieFeel::lateUpdate() {
  SpriteRenderer* picture = object().get<SpriteRenderer>();
  if (!picture) return;
  bool pale = flashLeft_ > 0 && int((flashSeconds - flashLeft_) / kBlinkSeconds) % 2 == 0;
  const std::vector<Sprite>& from = pale ? frames : hitFrames;
  const std::vector<Sprite>& to = pale ? hitFrames : frames;
  for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (picture->sprite == from[i]) {
      picture->sprite = to[i];
      return;
    }
}

void zombieFeel::struck() {
  flashLeft_ = flashSeconds;
  dustEvery_ = 0;
  Particles* pool = bursts.get();
  if (!pool) return;
  // Sparks spray out of where the sword landed, more of them upwards, as the blow throws it away.
  Vec2 away = awayFromPlayer();
  Vec2 at = object().position().xy() + Vec2{-away.x * 0.35f, kChestHeight};
  for (int i = 0; i < sparksPerBlow; ++i) {
    Particles::Spark s;
    s.at = at;
    float angle = random(-0.6f, 3.74f), speed = random(5, 12);  // all round but straight down
    s.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    s.color = i % 3 == 0 ? kSparkHot : kSpark;
    s.life = random(0.25f, 0.4f);
    s.scaleFrom = random(0.7f, 1.1f);
    s.scaleTo = 0.2f;
    s.gravity = 0.6f;
    s.sprite = spark;
    pool->emit(s);
  }
}

void zombieFeel::detached() {
  // Only a zombie that a blow has just struck dies of it; one blown up, eaten by the kill zone or left
  // behind with its scene goes without a burst.
  if (!wasCreated() || !object().removing()) return;
  const zombie* z = object().get<zombie>();
  if (!z || !z->udaren) return;
  burst();
  soundEffects::playOnMain(Effect::ZombieDeath);
}

void zombieFeel::burst() {
  Particles* pool = bursts.get();
  if (!pool || colours.empty()) return;
  Vec2 centre = object().position().xy();
  Vec2 away = awayFromPlayer();
  for (int i = 0; i < piecesAtDeath; ++i) {
    Particles::Spark s;
    // Pieces from all over its body, thrown up and on the way of the blow.
    s.at = centre + Vec2{random(-0.4f, 0.4f), random(-1.3f, 1.3f)};
    s.velocity = {away.x * random(0, 7) + random(-3.5f, 3.5f), random(5, 12)};
    s.color = colours[size_t(i) % colours.size()];
    s.life = random(0.5f, 0.8f);
    s.scaleFrom = random(1.6f, 2.6f);
    s.scaleTo = 0.8f;
    pool->emit(s);
  }
  // And a puff where it stood.
  for (int i = 0; i < 6; ++i) {
    Particles::Spark s;
    s.at = centre + Vec2{random(-0.5f, 0.5f), random(-1.2f, 0.8f)};
    s.velocity = {random(-1, 1), random(0.5f, 1.5f)};
    s.color = {kDust.r, kDust.g, kDust.b, 0.45f};
    s.life = random(0.45f, 0.65f);
    s.scaleFrom = 2;
    s.scaleTo = 4.5f;
    s.gravity = 0;
    pool->emit(s);
  }
}
