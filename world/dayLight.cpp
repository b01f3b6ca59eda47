/*
 * Turns the controller's clock into light at each late update. One smoothed darkness value drives
 * the camera's world light and the opacity of moon and sun, so they change in step. The functions
 * of the clock keep no state.
 */
#include "world/dayLight.hpp"

#include <algorithm>

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"

namespace {
constexpr float kDuskStarts = 12, kDuskEnds = 28;  // clock values
constexpr float kMoonFade = 1.5f;                   // clock units at each end of the night
constexpr Color kNightTint{0.9f, 0.95f, 1.25f, 1};  // moonlight is bluish

float smoothstep(float a, float b, float x) {
  float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

void dayLight::fields(Fields& f) const {
  f.add("moon", moon);
  f.add("sun", sun);
}

float dayLight::darkness(float weatherTime) { return smoothstep(kDuskStarts, kDuskEnds, weatherTime); }

// Dims a grey and blends in the night tint by the same darkness. At clock 20 darkness is 0.5 and
// the grey 0.65, so red is about 0.62 and blue about 0.73.
Color dayLight::worldLight(float weatherTime) {
  float d = darkness(weatherTime);
  float grey = 1 - d * (1 - nightFloor);
  auto channel = [&](float tint) { return std::min(1.0f, grey * (1 + d * (tint - 1))); };
  return {channel(kNightTint.r), channel(kNightTint.g), channel(kNightTint.b), 1};
}

float dayLight::moonAlpha(float weatherTime, bool day) {
  if (day) return 0;
  // Towards clock 30 this edge dims the moon: at 29.25 the factor is 0.5 while darkness is 1.
  float fromEdge = std::min(30 - weatherTime, weatherTime);
  // It fades with the dark towards morning, gone before the sun climbs back into a bright sky.
  return std::clamp(fromEdge / kMoonFade, 0.0f, 1.0f) * darkness(weatherTime);
}

void dayLight::lateUpdate() {
  display* d = display::main();
  Camera* cam = object().scene().mainCamera();
  if (!d || !cam) return;
  cam->worldLight = worldLight(d->weatherTime);
  if (Object* m = moon.get())
    if (auto* sr = m->get<SpriteRenderer>()) sr->color.a = moonAlpha(d->weatherTime, d->dan);
  if (Object* s = sun.get())
    if (auto* sr = s->get<SpriteRenderer>()) sr->color.a = sunAlpha(d->weatherTime);
}
