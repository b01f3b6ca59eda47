#include "menus/handedLayout.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"

namespace {
/// Mirrors a UI object's place across its parent: anchor, pivot and offset change sides.
void mirror(Object& o) {
  UiRect* rect = o.get<UiRect>();
  if (!rect) return;
  rect->anchor.x = 1 - rect->anchor.x;
  rect->pivot.x = 1 - rect->pivot.x;
  Vec3 at = o.localPosition();
  o.setLocalPosition({-at.x, at.y, at.z});
}
}  // namespace

void handedLayout::fields(Fields& f) const {
  f.add("controls", controls);
  f.add("mirrored", mirrored_);
}

void handedLayout::lateUpdate() {
  display* d = display::main();
  bool want = d && d->globalLeftHanded;
  if (want == mirrored_) return;
  for (const ObjectRef& c : controls)
    if (Object* o = c.get()) mirror(*o);
  mirrored_ = want;
}
