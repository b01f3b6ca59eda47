/*
 * Lights a frame in two steps. gather() stores the camera's light and copies the lamps that reach
 * the view; at() then blends them into a multiplier for one point. Lamp changes therefore show
 * only after the next gather().
 */
#include "engine/world_light.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"

float WorldLight::falloff(float d, float radius) {
  // The negated tests also turn NaN into 0. Halfway out, x = 0.5 gives k = 0.75 and a result of
  // 0.5625.
  if (!(radius > 0) || !(d < radius)) return 0;
  float x = d / radius;
  float k = 1 - x * x;
  return k * k;
}

void WorldLight::gather(Scene& scene, const Camera& camera, const WorldRect& view) {
  ambient_ = camera.worldLight;
  lamps_.clear();
  float brightest = std::max({ambient_.r, ambient_.g, ambient_.b});
  darkness_ = std::clamp(1 - brightest, 0.0f, 1.0f);
  active_ = ambient_.r < 0.999f || ambient_.g < 0.999f || ambient_.b < 0.999f;
  if (!active_) return;
  for (const PointLight* l : scene.pointLights()) {
    if (!l->object().shown() || !(l->radius > 0) || !(l->intensity > 0)) continue;
    Vec2 p = l->object().position().xy();
    // A glow can spread wider than the light itself, so the larger extent decides whether the lamp
    // is kept.
    float reach = std::max(l->radius, l->glowSize / 2);
    if (p.x + reach < view.minX || p.x - reach > view.maxX || p.y + reach < view.minY || p.y - reach > view.maxY)
      continue;
    lamps_.push_back({p, l->radius, std::min(l->intensity, 1.0f), l->color, l->glow, l->glowSize, l->glowStrength,
                      l->glowOrder});
  }
}

Color WorldLight::at(Vec2 p) const {
  if (!active_) return {1, 1, 1, 1};
  float r = ambient_.r, g = ambient_.g, b = ambient_.b;
  for (const Lamp& l : lamps_) {
    float dx = p.x - l.at.x, dy = p.y - l.at.y;
    if (std::fabs(dx) >= l.radius || std::fabs(dy) >= l.radius) continue;
    float k = falloff(std::sqrt(dx * dx + dy * dy), l.radius) * l.intensity;
    if (k <= 0) continue;
    // Each lamp takes away its share of the darkness that is left, in its own colour.
    r += (1 - r) * k * l.color.r;
    g += (1 - g) * k * l.color.g;
    b += (1 - b) * k * l.color.b;
  }
  return {std::min(r, 1.0f), std::min(g, 1.0f), std::min(b, 1.0f), 1};
}
