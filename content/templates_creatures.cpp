// The creatures of the block table: chickens, sheep and pigs at scale 10 with their art and colliders
// at a tenth (a young animal is the same template at a smaller scale), and the zombie. All face left.
#include <memory>
#include <string>
#include <vector>

#include "content/templates.hpp"
#include "content/templates_parts.hpp"
#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "living/animal.hpp"
#include "living/zombie.hpp"
#include "living/zombieFeel.hpp"

using namespace template_layout;

namespace {
constexpr float kAnimalScale = 10;
constexpr float kWalkFps = 8;
constexpr float kZombieScale = 0.55f;  // its frames are the character's size at this scale
// World sizes of the zombie: its body, and the knee-high sensor that meets walls and not the floor.
constexpr float kZombieBodyW = 0.9f, kZombieBodyH = 2.9f;
constexpr float kZombieSensorW = 1.6f, kZombieSensorH = 0.5f, kZombieSensorY = -0.85f;
// Its feet: a pad under a body lifted by the pad's height, a little narrower, so that the ground's
// friction stops a zombie that stands or was thrown while the sides of walls hold nothing: a zombie
// pressed into a wall slides down it, as the character does, instead of hanging there.
constexpr float kZombieFeetW = 0.8f, kZombieFeetH = 0.1f;
constexpr float kZombieGrip = 0.4f;

std::vector<Sprite> frames(const std::string& prefix, int count) {
  std::vector<Sprite> out;
  for (int i = 0; i < count; ++i) out.push_back(SpriteSheet::global().find(prefix + std::to_string(i)));
  return out;
}

/// Two clips: `moving` (a loop of the walking frames) and "stay" (the standing frame).
std::vector<std::shared_ptr<const AnimationClip>> creatureClips(const std::string& sheetName, const std::string& moving,
                                                                 int movingFrames) {
  return {std::make_shared<const AnimationClip>(
              AnimationClip::frames(moving, frames(sheetName + "/" + moving, movingFrames), kWalkFps, true)),
          std::make_shared<const AnimationClip>(AnimationClip::frames("stay", frames(sheetName + "/stay", 1), 1, true))};
}

Template creature(const catalogue::Entry& e, const std::string& sheetName, const std::string& moving, Vec2 bodySize,
                  float scale) {
  Template t;
  t.name = std::string(e.block);
  t.tag = std::string(e.tag);
  t.scale = {scale, scale};
  Sprite standing = SpriteSheet::global().find(sheetName + "/stay0");
  auto clips = creatureClips(sheetName, moving, 4);
  t.build = [standing, clips, bodySize](Object& o) {
    o.add<SpriteRenderer>(standing, kCreatureOrder);
    auto& rb = o.add<RigidBody>();
    rb.mass = 1;
    rb.fixedRotation = true;
    o.add<BoxCollider>(bodySize);
    o.add<AudioSource>();
    auto& anim = o.add<Animator>();
    anim.clips = clips;
    anim.defaultClip = "stay";
  };
  return t;
}
}  // namespace

namespace template_parts {

Template chickenTemplate(const catalogue::Entry& e) {
  // 1.2 u picture, a 1.0 u body.
  Template t = creature(e, "chicken", "walk", Vec2{1.0f, 1.0f} / kAnimalScale, kAnimalScale);
  auto base = t.build;
  t.build = [base](Object& o) {
    base(o);
    o.add<chicken>();
  };
  return t;
}

Template herdAnimalTemplate(const catalogue::Entry& e) {
  // 1.6 x 1.2 u picture, a 1.4 x 1.0 u body.
  Template t = creature(e, std::string(e.block), "run", Vec2{1.4f, 1.0f} / kAnimalScale, kAnimalScale);
  auto base = t.build;
  bool isPig = e.block == std::string_view("pig");
  t.build = [base, isPig](Object& o) {
    base(o);
    if (isPig)
      o.add<pig>();
    else
      o.add<sheep>();
  };
  return t;
}

Template zombieTemplate(const catalogue::Entry& e) {
  Template t = creature(e, "zombie", "walk", Vec2{kZombieBodyW, kZombieBodyH} / kZombieScale, kZombieScale);
  // A blow flashes its pictures pale; its death bursts into the colours of its skin, shirt and trousers.
  std::vector<Sprite> pictures, flashes;
  for (const char* name : {"walk0", "walk1", "walk2", "walk3", "stay0"}) {
    pictures.push_back(SpriteSheet::global().find(std::string("zombie/") + name));
    flashes.push_back(SpriteSheet::global().find(std::string("zombie/") + name + "/hit"));
  }
  Sprite spark = SpriteSheet::global().find("fx/spark");
  auto base = t.build;
  t.build = [base, pictures, flashes, spark](Object& o) {
    base(o);
    // The body (collider 0) stands on the feet pad and never grips.
    auto& body = *o.get<BoxCollider>();
    body.setSize(Vec2{kZombieBodyW, kZombieBodyH - kZombieFeetH} / kZombieScale);
    body.setOffset(Vec2{0, kZombieFeetH / 2 / kZombieScale});
    body.setFriction(0);
    auto& sensor = o.add<BoxCollider>(Vec2{kZombieSensorW, kZombieSensorH} / kZombieScale,
                                      Vec2{0, kZombieSensorY / kZombieScale}, true);
    sensor.setEnabled(false);  // switched on while it chases
    auto& feet = o.add<BoxCollider>(Vec2{kZombieFeetW, kZombieFeetH} / kZombieScale,
                                    Vec2{0, (kZombieFeetH - kZombieBodyH) / 2 / kZombieScale});
    feet.setFriction(kZombieGrip);
    o.add<zombie>();
    auto& feel = o.add<zombieFeel>();
    feel.colours = {{0.41f, 0.66f, 0.33f, 1}, {0.16f, 0.5f, 0.59f, 1}, {0.24f, 0.22f, 0.47f, 1}, {0.3f, 0.51f, 0.24f, 1}};
    feel.frames = pictures;
    feel.hitFrames = flashes;
    feel.spark = spark;
  };
  return t;
}

}  // namespace template_parts
