#include "living/Rotate.hpp"

#include <cmath>
#include <numbers>

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"

void Rotate::fields(Fields& f) const { f.add("angle", angle); }

void Rotate::start() {
  angle = Vec3(0, 0, object().localRotation());
  width_ = object().localScale().x;
}

void Rotate::update() {
  angle.y = std::fmod(angle.y + kDegreesPerSecond * Time::deltaTime(), 360.0f);
  apply();
}

void Rotate::apply() {
  // A flat picture has no depth: a turn about y shows as its width, a turn about x as its height.
  constexpr float kRadians = std::numbers::pi_v<float> / 180;
  object().setLocalRotation(angle.z);
  object().setLocalScale({width_ * std::cos(angle.y * kRadians), object().localScale().y});
}
