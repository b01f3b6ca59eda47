// The character meets the world: solid contacts (trapdoors, doors, beds, lava, cacti, zombies, item
// drops) and trigger overlaps (the kill zone, ground, chests, doors, ladders, trapdoors, TNT, pistons).
// Objects are told apart by the names their templates give them, "door(Clone)" and so on.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "game/item_drops.hpp"
#include "game/springboard.hpp"
#include "game/takes_blows.hpp"
#include "player/stick.hpp"

namespace {
constexpr int kSleepButton = 2;     // entries of the controller's `uiButtons`
constexpr float kLavaDamage = 15;
constexpr float kCactusDamage = 3;
constexpr float kZombieDamage = 20;
constexpr float kStoneSwordBlow = 70;
constexpr float kWoodSwordBlow = 30;
constexpr float kHitSpell = 0.1f;    // seconds in which a zombie's further touches do no harm
constexpr float kPistonLaunch = 17;  // vertical speed given by a piston

bool isDoor(const Object& o) { return o.name == "door(Clone)" || o.name == "door2(Clone)"; }

void showPicture(Object& o, const std::vector<Sprite>& sprites, size_t i) {
  SpriteRenderer* sr = o.get<SpriteRenderer>();
  if (!sr) return;
  if (i < sprites.size())
    sr->sprite = sprites[i];
  else
    Log::warn("STICK", "no picture " + std::to_string(i) + " for '" + o.name + "'");
}

Object* uiButton(display* d, size_t i) { return d && i < d->uiButtons.size() ? d->uiButtons[i].get() : nullptr; }

void playDoorSound() {
  if (display* d = display::main()) d->playSound(catalogue::sound::kDoor);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Solid contacts

void stick::onContactBegin(const Contact& c) {
  if (!c.other) return;
  Object& o = *c.other;
  trapdoorBumped(o);  // the checks below find nothing more for a trapdoor
  if (doorBumped(o) || bedTouched(o) || hurtByBlock(o, c) || zombieTouched(o, c)) return;
  pickupTouched(o);
}

void stick::onContactEnd(const Contact& c) {
  if (!c.other || c.other->name != "bed(Clone)") return;
  // Asleep, the button and the bed stay until waking.
  if (sleep)
    bedLeftAsleep = true;
  else
    letGoOfBed();
}

void stick::letGoOfBed() {
  if (Object* b = uiButton(display::main(), kSleepButton)) b->hide();
  bedToSleep = nullptr;
  bedLeftAsleep = false;
}

bool stick::trapdoorBumped(Object& o) {
  if (o.name != "trapdoor(Clone)" || trapdoorOn) return false;
  // With its leaf gone the character drops through the opening. Its own body stays on: switched off
  // it would only come back when the feet leave the trapdoor, so a character that bumps one from the
  // side or from below would sink through the ground out of the world.
  switchTrapdoor(o, true);
  playDoorSound();
  trapdoorOn = true;
  return true;
}

bool stick::doorBumped(Object& o) {
  if (!isDoor(o)) return false;
  playDoorSound();
  switchDoor(o, true);
  return true;
}

bool stick::bedTouched(Object& o) {
  if (o.name != "bed(Clone)") return false;
  if (Object* b = uiButton(display::main(), kSleepButton)) b->show();
  bedToSleep = &o;
  bedLeftAsleep = false;
  return true;
}

bool stick::hurtByBlock(Object& o, const Contact& c) {
  float damage = 0;
  if (o.name == "lava(Clone)") damage = kLavaDamage;
  else if (o.name == "cactus(Clone)") damage = kCactusDamage;
  else return false;
  if (c.otherCollider)
    minusHealthWithBounce(damage, *c.otherCollider);
  else
    minusHealthWithBounce(damage, o.position().xy());
  return true;
}

bool stick::zombieTouched(Object& o, const Contact& c) {
  if (o.name != "zombie1(Clone)") return false;
  if (attack) {
    swordBlow(o);  // the character takes nothing while it swings
    return true;
  }
  if (udaren) return true;
  if (c.otherCollider)
    minusHealthWithBounce(kZombieDamage, *c.otherCollider);
  else
    minusHealthWithBounce(kZombieDamage, o.position().xy());
  udaren = true;
  startRoutine(WaitAndUdarenFalse());
  return true;
}

void stick::swordBlow(Object& z) {
  // A swing hurts the zombie only with a sword in hand.
  display* d = display::main();
  int g = d ? d->globalItemSelected : -1;
  const std::string held = g >= 0 && g < Inventory::kSlots ? inventory.itemName[size_t(g)] : "";
  float blow = held == "stoneSword" ? kStoneSwordBlow : held == "woodSword" ? kWoodSwordBlow : 0;
  if (blow == 0) return;
  ObjectRef ref(&z);
  if (std::find(struckThisSwing_.begin(), struckThisSwing_.end(), ref) != struckThisSwing_.end()) return;
  struckThisSwing_.push_back(ref);
  if (TakesBlows* taker = z.get<TakesBlows>())
    taker->minusHealthWithBounce(blow, object().position().xy());
  else
    Log::warn("STICK", "'" + z.name + "' has no zombie behaviour to take the blow");
  if (d) d->playSound(catalogue::sound::kSwordBlow, channel(1));
}

void stick::strikeTouchedZombies() {
  // A zombie pressed against the character began touching it before the swing: no contact begins for
  // it, so the swing looks for it. Resting contact leaves a skin's width between the two bodies.
  constexpr float kTouching = 0.05f;
  BoxCollider* bodyBox = object().get<BoxCollider>();
  if (!bodyBox) return;
  for (Collider* c : overlapping(*bodyBox, kTouching)) {
    Object& o = c->object();
    if (!c->isTrigger() && o.name == "zombie1(Clone)" && !o.removing()) swordBlow(o);
  }
}

Routine stick::WaitAndUdarenFalse() {
  // Owned by this component's object: it never outlives the component.
  co_await wait(kHitSpell);
  udaren = false;
}

bool stick::pickupTouched(Object& o) {
  if (o.removing()) return false;  // already picked up this step
  std::optional<catalogue::Pickup> item = catalogue::pickupOf(o.name);
  if (!item) return false;
  // The dead take nothing: what a death that keeps the world dropped stays where it fell.
  if (!live) return true;
  // A full inventory leaves the drop lying; touching it again tries again.
  if (!inputItemInInventory(item->name, item->index, true)) return true;
  // A drop that stands for a spilled stack adds the rest onto the slot the first item went to.
  if (int rest = itemsIn(o) - 1; rest > 0)
    for (int i = 0; i < Inventory::kSlots; ++i)
      if (inventory.itemName[size_t(i)] == item->name) {
        inventory.itemValue[size_t(i)] += rest;
        redrawSlot(i);
        inventoryChanged();
        break;
      }
  o.scene().remove(o);
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Trigger overlaps

void stick::onTriggerBegin(const Contact& c) {
  if (c.other) pistonOverlapBegins(*c.other);
}

void stick::onTriggerStay(const Contact& c) {
  if (!c.other) return;
  Object& o = *c.other;
  if (!killZoneOverlapLasts(o) && !groundOverlapLasts(o) && !chestOverlapLasts(o)) ladderOverlapLasts(o);
  tntOverlapLasts(o);
}

void stick::onTriggerEnd(const Contact& c) {
  if (!c.other) return;
  Object& o = *c.other;
  // An open door is no longer a "block", so the ground test passes it on to the door branch.
  if (!groundOverlapEnds(o) && !chestOverlapEnds(o) && !doorOverlapEnds(o)) ladderOverlapEnds(o);
  trapdoorOverlapEnds(o);
  tntOverlapEnds(o);
}

void stick::pistonOverlapBegins(Object& o) {
  if (o.name != "piston(Clone)") return;
  if (RigidBody* rb = body()) rb->setVelocity({rb->velocity().x, kPistonLaunch});
  if (Springboard* p = o.get<Springboard>())
    p->Iskace();
  else
    Log::warn("STICK", "'" + o.name + "' has no piston behaviour to push");
}

bool stick::killZoneOverlapLasts(Object& o) {
  if (o.name != "DeleteChecker") return false;
  playerDied();
  return true;
}

bool stick::chestOverlapLasts(Object& o) {
  if (o.name != "chest(Clone)") return false;
  chestCol = &o;
  return true;
}

bool stick::chestOverlapEnds(Object& o) {
  if (o.name != "chest(Clone)") return false;
  chestCol = nullptr;
  return true;
}

bool stick::doorOverlapEnds(Object& o) {
  if (!isDoor(o)) return false;
  // Body and feet leave the doorway one after the other: the door closes behind the last of them.
  if (stillInside(o)) return true;
  playDoorSound();
  switchDoor(o, false);
  return true;
}

void stick::trapdoorOverlapEnds(Object& o) {
  if (o.name != "trapdoor(Clone)" || !trapdoorOn) return;
  // Switching the leaf off already ends the feet's overlap with it, and falling, the feet leave the
  // opening long before the body does: the trapdoor shuts only once the whole character is through.
  if (stillInside(o)) return;
  switchTrapdoor(o, false);
  playDoorSound();
  trapdoorOn = false;
}

void stick::tntOverlapLasts(Object& o) {
  if (o.name == "tnt(Clone)" && !tntButton) SetTntButton(true, &o);
}

void stick::tntOverlapEnds(Object& o) {
  if (o.name == "tnt(Clone)" && tntButton) SetTntButton(false, &o);
}

// ---------------------------------------------------------------------------------------------------------
// Doors and trapdoors

void stick::switchDoor(Object& door, bool open) {
  display* d = display::main();
  size_t picture = (door.name == "door2(Clone)" ? 2 : 0) + (open ? 1 : 0);
  if (d) showPicture(door, d->doorSprite, picture);
  // Open, the door lets everything through and is no ground to stand on.
  if (BoxCollider* box = door.get<BoxCollider>())
    box->setTrigger(open);
  else
    Log::warn("STICK", "'" + door.name + "' has no box collider to open");
  door.tag = open ? "Untagged" : "block";
}

void stick::switchTrapdoor(Object& trapdoor, bool open) {
  if (display* d = display::main()) showPicture(trapdoor, d->trapdoorSprite, open ? 1 : 0);
  std::vector<Collider*> parts = trapdoor.getAll<Collider>();
  if (parts.size() < 2) {
    Log::warn("STICK", "'" + trapdoor.name + "' needs a solid leaf and an opening (two colliders)");
    return;
  }
  parts[0]->setEnabled(!open);
  parts[1]->setEnabled(open);
}

bool stick::stillInside(const Object& o) const {
  for (BoxCollider* box : object().getAll<BoxCollider>())
    for (Collider* hit : overlapping(*box))
      if (&hit->object() == &o) return true;
  return false;
}

std::vector<Collider*> stick::overlapping(const BoxCollider& box, float margin) const {
  Vec2 scale = object().worldScale();
  Vec2 half{box.size().x * std::abs(scale.x) / 2 + margin, box.size().y * std::abs(scale.y) / 2 + margin};
  Vec2 centre = object().transformPoint(box.offset());
  return object().scene().physics().overlapArea(centre - half, centre + half);
}
