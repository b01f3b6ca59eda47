/*
 * Keeps a drag entirely in the controller's fields; finishing one takes both `end`, which lets go
 * of the slot, and `hideIndicator`, which stops the picture.
 */
#include "game/drag_state.hpp"

#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"

namespace drag_state {

void begin(display& d, int slot, Object& button, const Sprite& icon) {
  d.movObjectIndex = slot;
  d.movObjectButton = &button;
  Object* indicator = d.movObjectIndicator.get();
  // Without an indicator the drag is still under way, since the slot and button are already set.
  if (!indicator) return;
  if (SpriteRenderer* sr = indicator->get<SpriteRenderer>()) sr->sprite = icon;
  indicator->show();
}

bool active(const display& d) { return d.movObjectIndex != -1; }

void end(display& d, bool keepButton) {
  d.movObjectIndex = -1;
  if (!keepButton) d.movObjectButton = nullptr;
}

void hideIndicator(display& d) {
  if (Object* indicator = d.movObjectIndicator.get()) indicator->hide();
}

void followFinger(display& d) {
  Object* indicator = d.movObjectIndicator.get();
  // This tests the picture, not `active`: after `end` alone it would go on following the pointer.
  if (!indicator || !indicator->shown()) return;
  if (Camera* cam = d.object().scene().mainCamera()) {
    Vec2 p = cam->screenToWorld(Input::pointerPosition());
    indicator->setPosition(Vec3(p.x, p.y, 0));
  }
}

}  // namespace drag_state
