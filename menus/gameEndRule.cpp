// The game-over panel's words: which rule the death followed.
#include "menus/gameEndRule.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/store.hpp"
#include "game/saved_game.hpp"

namespace {
constexpr float kButtonsApart = 170;  // "play on" left of the middle, the menu button right of it
}

void gameEndRule::fields(Fields& f) const {
  f.add("text", text);
  f.add("detail", detail);
  f.add("playOn", playOn);
  f.add("menu", menu);
  f.add("worldKept", worldKept);
}

void gameEndRule::lateUpdate() {
  // The panel first shows at the death, after the character has followed the same setting.
  if (told_) return;
  told_ = true;
  worldKept = saved_game::keepsWorldAtDeath(store());
  if (Text* t = text.get()) t->text = worldKept ? kWorldKept : kWorldGone;
  if (Text* t = detail.get()) t->text = worldKept ? kWorldKeptDetail : kWorldGoneDetail;
  if (Object* b = playOn.get()) b->setShown(worldKept);
  if (Object* b = menu.get()) {
    Vec3 at = b->localPosition();
    b->setLocalPosition({worldKept ? kButtonsApart : 0, at.y, at.z});
  }
}
