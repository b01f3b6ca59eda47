/*
 * After each frame's movement, sets the clouds, sky and sun around the main camera's position,
 * then eases this object towards the player. The display's day clock drives both the sun's height
 * and the sky's grey; without a display the clock counts as 0.
 */
#include "game/cameraFollow.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"

namespace {
constexpr float kCloudDepth = 405;  // behind the blocks, in front of the sky
constexpr float kSunHeight = 15;    // above the view's centre at clock 0
constexpr float kFollowX = 1.0f / 20.0f;
constexpr float kFollowY = 0.125f;
constexpr float kCameraDepth = -10;

void tint(Object& o, float brightness) {
  Color grey{brightness, brightness, brightness, 1};
  if (auto* sr = o.get<SpriteRenderer>()) sr->color = grey;
  else if (auto* img = o.get<Image>()) img->color = grey;
}
}  // namespace

void cameraFollow::fields(Fields& f) const {
  f.add("player", player);
  f.add("sun", sun);
  f.add("moon", moon);
  f.add("oblaciGroup", oblaciGroup);
  f.add("follow", follow);
}

void cameraFollow::created() { follow = true; }

void cameraFollow::lateUpdate() {
  Object* view = object().scene().mainCamera() ? &object().scene().mainCamera()->object() : &object();
  Vec3 cam = view->position();
  display* d = display::main();

  if (Object* clouds = oblaciGroup.get()) clouds->setPosition(Vec3(cam.x, cam.y, kCloudDepth));
  Object* sky = d ? d->bg.get() : nullptr;
  if (sky) sky->setPosition(Vec3(cam.x, cam.y, 0));
  float clock = d ? d->weatherTime : 0;
  // The sun starts 15 above the centre, crosses it at clock 15 and is 15 below at clock 30.
  if (Object* s = sun.get()) s->setPosition(Vec3(cam.x, cam.y + (kSunHeight - clock), s->position().z));
  if (sky) tint(*sky, skyBrightness(clock));

  Object* target = player.get();
  // Comes after the scenery, so the sky and sun keep changing when following stops.
  if (!follow || !target) return;
  Vec3 own = object().localPosition();
  Vec3 them = target->localPosition();
  // Covers a share of the gap each frame: 20 units away gives a step of 1, and the steps shrink as
  // the camera closes in.
  difX = (own.x - them.x) * kFollowX;
  difY = (own.y - them.y) * kFollowY;
  object().setLocalPosition(Vec3(own.x - difX, own.y - difY, kCameraDepth));
}
