/*
 * Places each cloud afresh on every update from its recorded start, the summed game time and the
 * group's own x, so rounding does not build up in the positions.
 */
#include "world/cloudDrift.hpp"

#include <cmath>

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"

void cloudDrift::fields(Fields& f) const {
  f.add("speed", speed);
  f.add("parallax", parallax);
  f.add("band", band);
}

float cloudDrift::cloudX(float startX, double seconds, float viewX) const {
  // A zero, negative or NaN band leaves the cloud at its start.
  if (!(band > 0)) return startX;
  double x = startX + seconds * speed - double(viewX) * parallax;
  double wrapped = std::fmod(x + band / 2, double(band));
  // fmod keeps the dividend's sign, so a negative remainder needs one band more: with band 90, x
  // -50 gives -5, then 85, then 40.
  if (wrapped < 0) wrapped += band;
  return float(wrapped - band / 2);
}

void cloudDrift::update() {
  Object& group = object();
  if (startX_.size() != size_t(group.childCount())) {
    startX_.clear();
    for (int i = 0; i < group.childCount(); ++i)
      startX_.push_back(group.child(i) ? group.child(i)->localPosition().x : 0.0f);
  }
  seconds_ += Time::deltaTime();
  float viewX = group.position().x;
  for (int i = 0; i < group.childCount(); ++i) {
    Object* cloud = group.child(i);
    if (!cloud) continue;
    Vec3 p = cloud->localPosition();
    cloud->setLocalPosition({cloudX(startX_[size_t(i)], seconds_, viewX), p.y, p.z});
  }
}
