// Where the message popup shows: clear of the character and of the touched cell.
#include "content/PopupClearance.hpp"

#include <algorithm>
#include <cmath>

#include "editing/building.hpp"
#include "engine/fields.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"

namespace {
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// The screen rectangle of the world rectangle from `low` to `high`, widened by `margin` pixels.
ScreenRect onScreen(const Camera& cam, Vec2 low, Vec2 high, float margin) {
  Vec2 a = cam.worldToScreen({low.x, high.y}), b = cam.worldToScreen({high.x, low.y});
  return {a.x - margin, a.y - margin, b.x - a.x + 2 * margin, b.y - a.y + 2 * margin};
}

/// What the character covers in the world: the boxes of its solid colliders.
bool characterBounds(const Object& hero, Vec2& low, Vec2& high) {
  bool any = false;
  Vec2 at = hero.position().xy(), scale = hero.worldScale();
  for (const Collider* c : hero.getAll<Collider>()) {
    const auto* box = dynamic_cast<const BoxCollider*>(c);
    if (!box || box->isTrigger()) continue;
    Vec2 half{std::fabs(box->size().x * scale.x) / 2, std::fabs(box->size().y * scale.y) / 2};
    Vec2 centre = at + Vec2{box->offset().x * scale.x, box->offset().y * scale.y};
    low = any ? Vec2{std::min(low.x, centre.x - half.x), std::min(low.y, centre.y - half.y)} : centre - half;
    high = any ? Vec2{std::max(high.x, centre.x + half.x), std::max(high.y, centre.y + half.y)} : centre + half;
    any = true;
  }
  return any;
}
}  // namespace

void PopupClearance::fields(Fields& f) const {
  f.add("heights", heights);
  f.add("margin", margin);
}

void PopupClearance::lateUpdate() {
  bool shown = object().shown();
  if (shown && !wasShown_) placeClear();
  wasShown_ = shown;
}

void PopupClearance::placeClear() {
  UiRect* rect = object().get<UiRect>();
  Camera* cam = object().scene().mainCamera();
  if (!rect || !cam || heights.empty()) return;
  std::vector<ScreenRect> keepClear;
  // The cell of the last touch (or click), which the message is most likely about.
  Vec2 touched = cam->screenToWorld(Input::pointerPosition());
  Vec2 cell = building::cellCentreOf(touched);
  Vec2 half{grid::kCell / 2, grid::kCell / 2};
  keepClear.push_back(onScreen(*cam, cell - half, cell + half, margin));
  const display* d = display::main();
  Vec2 low, high;
  if (const Object* hero = d ? d->player.get() : nullptr; hero && characterBounds(*hero, low, high))
    keepClear.push_back(onScreen(*cam, low, high, margin));

  for (float y : heights) {
    rect->anchor.y = y;
    ScreenRect here = rect->screenRect();
    if (std::none_of(keepClear.begin(), keepClear.end(), [&](const ScreenRect& r) { return overlaps(here, r); })) return;
  }
  rect->anchor.y = heights.front();  // nowhere is clear (a tiny screen): where it always shows
}
