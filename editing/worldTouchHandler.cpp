// Screen touches on the world: each touch that began this frame mines the object under it or builds in
// the empty cell under it. A touch that began on an on-screen control belongs to that control alone.
#include "editing/worldTouchHandler.hpp"

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "editing/building.hpp"
#include "editing/editFeedback.hpp"
#include "editing/mining.hpp"
#include "editing/world_edit.hpp"
#include "game/display.hpp"
#include "player/stick.hpp"

namespace {
/// The character in play, while it can act on the world.
stick* livingPlayer(display& d) {
  Object* p = d.player.get();
  stick* s = p ? p->get<stick>() : nullptr;
  return s && s->live ? s : nullptr;
}
}  // namespace

void worldTouchHandler::handleWorldTouches(display& d) {
  Scene& scene = d.object().scene();
  for (const Touch& touch : Input::touches()) {
    if (touch.phase != TouchPhase::Began) continue;
    // Tapping a button of a panel must never dig or build in the world behind it.
    if (touch.overUi || scene.uiBlocks(touch.position)) continue;
    if (d.longInventory && d.longInventory->shown()) continue;
    stick* player = livingPlayer(d);
    if (!player) continue;
    Camera* camera = scene.mainCamera();
    if (!camera) {
      Log::warn("TOUCH", "the scene has no main camera; a touch on the world is ignored");
      return;
    }

    Vec2 point = camera->screenToWorld(touch.position);
    editFeedback* feedback = object().get<editFeedback>();
    if (feedback) feedback->touched(d, *player, point);
    if (Object* target = world_edit::touchedObject(scene, point)) {
      if (mining::mineAt(d, *player, *target) && feedback) feedback->mined(d, *player, *target);
    } else {
      Object* folder = d.blocksFolder.get();
      int before = folder ? folder->childCount() : 0;
      if (building::buildAt(d, *player, point) && feedback && folder)
        for (int i = before; i < folder->childCount(); ++i)
          if (Object* made = folder->child(i)) feedback->built(*made);
    }
  }
}
