// The character's health: the slow drain, damage with knock-back, healing, and death with the end of
// the game.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "game/cameraFollow.hpp"
#include "game/character_start.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "game/item_drops.hpp"
#include "game/saved_game.hpp"
#include "player/stick.hpp"

namespace {
constexpr float kKnockBack = 800;     // horizontal force of a hit
constexpr float kDrainEvery = 5;      // seconds
constexpr float kDrainAmount = 0.3f;
constexpr float kFullBar = 100;       // the bar is full at 100, whatever `healthMax` is
constexpr int kLighterButton = 3;     // entry of the controller's `uiButtons`

void hide(Object* o) {
  if (o) o->hide();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Damage, healing and the drain

void stick::minusHealthWithBounce(float amount, const Collider& source) {
  minusHealthWithBounce(amount, source.object().position().xy());
}

void stick::minusHealthWithBounce(float amount, Vec2 sourcePosition) {
  // Away from the source along x; straight above or below it (or on it) counts as to its right.
  Vec2 away = object().position().xy() - sourcePosition;
  float length = away.length();
  float d = length > 1e-5f && away.x / length < 0 ? -1.0f : 1.0f;
  if (RigidBody* rb = body()) rb->addForce({d * kKnockBack, rb->velocity().y});

  display* dp = display::main();
  if (dp && dp->globalSound) {
    const Sound* clip = dp->soundClip(Random::wholeNumber(catalogue::sound::kHurtA, catalogue::sound::kHurtB));
    AudioSource* ch = channel(1);
    if (ch && clip) {
      ch->clip = *clip;
      ch->play();
    }
  }

  // Health never reaches 0 by subtraction: the blow that would take the rest kills.
  if (health - amount > 0) {
    health -= amount;
    showHealth();
  } else {
    playerDied();
  }
}

void stick::addHealth(float amount) {
  health = std::min(healthMax, health + amount);
  showHealth();
}

Routine stick::minusHealth() {
  // Owned by this component's object: it never outlives the component.
  for (;;) {
    co_await wait(kDrainEvery);
    if (health > 0) {
      health -= kDrainAmount;
      showHealth();
    } else {
      playerDied();
      co_return;
    }
  }
}

void stick::restoreHealth(float value) {
  // A saved game is only written while the character lives. The drain can leave a living character a
  // little under 0, to die at the next drain: such a health comes back as 0, the least living one, and
  // that drain still comes. Anything lower is damage (the fresh health stands), and the maximum caps it.
  if (value <= 0 && value >= -kDrainAmount) {
    health = 0;
    showHealth();
    return;
  }
  if (!(value > 0)) {
    Log::warn("SAVE", "the saved health does not read as a living character's; the character starts healthy");
    return;
  }
  health = std::min(value, healthMax);
  showHealth();
}

void stick::showHealth() {
  Object* bar = healthBar.get();
  if (!bar) return;
  bar->setLocalScale({health / kFullBar, bar->localScale().y});
}

// ---------------------------------------------------------------------------------------------------------
// Death

const std::vector<std::string>& stick::keysKeptAtDeath() { return saved_game::keptSettings(); }

void stick::eraseSavedGame() {
  // Dying loses the world, not what the player paid for or chose: the coins (some of them earned by
  // watching adverts), the characters bought with them, the chosen character, its colour, the sound
  // setting and the left-handed layout stay, as a save and a new game keep them. One transaction, so
  // that a crash halfway can neither keep the dead game nor lose the coins.
  KeyValueStore& kv = store();
  bool committed = kv.transaction([&kv] { kv.deleteAllExcept(keysKeptAtDeath()); });
  if (!committed) Log::warn("STICK", "the saved game could not be erased at death");
}

void stick::keepWorldAtDeath() {
  display* d = display::main();
  if (!d) {
    Log::warn("STICK", "no controller to keep the world with; the saved game stays as it was");
    return;
  }
  // What it carried lies where it last stood on solid ground: never in the kill zone, nor in lava.
  Vec2 footing = hasFooting ? lastFooting : startPlace().xy();
  for (int slot = 0; slot < Inventory::kSlots; ++slot) {
    size_t i = size_t(slot);
    if (inventory.itemValue[i] <= 0 || inventory.itemName[i].empty()) continue;
    spillStack(*d, inventory.itemIndex[i], inventory.itemValue[i], footing);
    emptySlot(slot);
  }
  // The world is saved as the character will find it: back at the start, healthy. The figure itself
  // stays where it fell, for the game-over screen.
  Object& me = object();
  Vec3 fell = me.position();
  float healthAtDeath = health;
  me.setPosition(startPlace());
  health = healthMax;
  d->encodeData();
  health = healthAtDeath;
  me.setPosition(fell);
  Log::info("STICK", "the world is kept: the character comes back at its start");
}

Vec3 stick::startPlace() {
  // Column 0 at the height of its highest solid ground; the controller's set-down then raises it free
  // of what stands there and keeps it off a cactus or lava, as at a new world's start.
  Object& me = object();
  Vec3 was = me.position();
  float ground = 0;
  float top = float(grid::kHighestRow) * grid::kCell;
  for (const RayHit& hit : me.scene().physics().raycast({0, top}, {0, -1}, top - float(grid::kLowestRow - 1) * grid::kCell)) {
    if (!hit.collider || hit.collider->isTrigger() || &hit.collider->object() == &me) continue;
    ground = hit.point.y;
    break;
  }
  me.setPosition(Vec3(0, ground, was.z));
  character_start::setDownFree(me);
  Vec3 start = me.position();
  me.setPosition(was);
  return start;
}

void stick::playerDied() {
  // The kill zone repeats death every physics step while the character falls through it; the store
  // is erased (or the world kept) on the first, and nothing writes to it in between.
  if (live) {
    if (saved_game::keepsWorldAtDeath(store()))
      keepWorldAtDeath();
    else
      eraseSavedGame();
  }

  health = 0;
  showHealth();

  display* d = display::main();
  if (d) {
    for (const ObjectRef& b : d->uiButtons) hide(b.get());
    if (Text* clock = d->clockText.get()) hide(clock->object().parent());
    if (!d->inventoryShortButtons.empty())
      if (Object* first = d->inventoryShortButtons.front().get()) hide(first->parent());
    hide(d->jumpButton.get());
    for (const ObjectRef& c : d->controlsHiddenAtDeath) hide(c.get());
  }
  if (Object* bar = healthBar.get()) hide(bar->parent());
  if (Joystick* j = joy.get()) hide(&j->object());

  live = false;
  stopWalking();
  if (d)
    if (cameraFollow* follow = d->object().get<cameraFollow>()) follow->follow = false;
  gameEnd();
}

void stick::gameEnd() {
  display* d = display::main();
  Object* panel = d ? d->gameEndUI.get() : nullptr;
  if (panel)
    panel->show();
  else
    Log::warn("STICK", "no game-over panel to show");
}

void stick::EndAnimation(const std::string& message) {
  if (message == "attackEnd") attack = false;
}

void stick::SetTntButton(bool shown, Object* tnt) {
  display* d = display::main();
  if (d && size_t(kLighterButton) < d->uiButtons.size())
    if (Object* lighter = d->uiButtons[kLighterButton].get()) lighter->setShown(shown);
  tntObject = shown ? tnt : nullptr;
  tntButton = shown;
}
