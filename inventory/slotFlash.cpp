/*
 * Runs a countdown that flash() refills and lateUpdate() drains by unscaled time, dimming the
 * overlay in step and hiding it at zero.
 */
#include "inventory/slotFlash.hpp"

#include <algorithm>

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"

void slotFlash::fields(Fields& f) const {
  f.add("overlay", overlay);
  f.add("seconds", seconds);
  f.add("peak", peak);
}

void slotFlash::flash() {
  left_ = std::max(seconds, 0.01f);
  Object* o = overlay.get();
  if (!o) return;
  if (Image* image = o->get<Image>()) image->color.a = peak;
  o->show();
}

void slotFlash::lateUpdate() {
  Object* o = overlay.get();
  if (!o || left_ <= 0) return;
  left_ = std::max(0.0f, left_ - Time::unscaledDeltaTime());
  // With the defaults, 0.25 s left gives 0.85 * 0.25 / 0.5 = 0.425 opacity.
  if (Image* image = o->get<Image>()) image->color.a = peak * left_ / std::max(seconds, 0.01f);
  if (left_ <= 0) o->hide();
}
