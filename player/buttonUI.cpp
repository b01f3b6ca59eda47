// The action buttons: eating, throwing, the sword swing, the lighter, sleeping and jumping.
#include "player/buttonUI.hpp"


#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "game/breakable.hpp"
#include "game/display.hpp"
#include "game/explosive.hpp"
#include "player/stick.hpp"

namespace {
constexpr int kEatingSound = 4;  // entry of the controller's sound table
constexpr int kEggItem = 15;     // item index of the egg
constexpr float kThrowAhead = 1;
constexpr Vec2 kThrowVelocity{5, -10};  // facing right; mirrored facing left
constexpr int kSwordChild = 14;         // the character's child that holds the sword in its hand
constexpr size_t kWoodSwordSprite = 0, kStoneSwordSprite = 1;
constexpr float kBedtime = 18;             // the clock must be past this to sleep
constexpr float kBedOffsetX = 0.35f, kBedOffsetY = 1.5f;

struct Food {
  const char* item;
  float health;
};
constexpr Food kFoods[] = {{"apple", 10},  {"appleGolden", 20}, {"egg", 15},   {"carrot", 20},
                           {"bread", 20},  {"chickenEat", 30},  {"cookie", 20}};
}  // namespace

float buttonUI::healingOf(const std::string& item) {
  for (const Food& f : kFoods)
    if (item == f.item) return f.health;
  return 0;
}

bool buttonUI::players(display*& d, stick*& s) const {
  d = display::main();
  Object* hero = d ? d->player.get() : nullptr;
  s = hero ? hero->get<stick>() : nullptr;
  return s != nullptr;
}

std::string buttonUI::selectedItem(const display& d, const stick& s) {
  int g = d.globalItemSelected;
  if (!Inventory::valid(g)) return "";
  return s.inventory.itemName[size_t(g)];
}

// ---------------------------------------------------------------------------------------------------------
// Eating and throwing

void buttonUI::onClickEat() {
  display* d;
  stick* s;
  if (!players(d, s)) return;
  float health = healingOf(selectedItem(*d, *s));
  if (health <= 0) return;
  // Food is eaten even at full health.
  s->addHealth(health);
  s->minusItemInInventory();
  d->playSound(kEatingSound);
}

void buttonUI::onClickThrow() {
  display* d;
  stick* s;
  if (!players(d, s)) return;
  if (selectedItem(*d, *s) != "egg") {
    s->DropItem();  // nothing from an empty slot
    return;
  }
  s->minusItemInInventory();
  const Template* tpl = size_t(kEggItem) < d->items.size() ? d->items[size_t(kEggItem)] : nullptr;
  if (!tpl) {
    Log::warn("BUTTONS", "no egg item-drop template; the egg is gone unthrown");
    return;
  }
  Object& hero = s->object();
  float facing = hero.localScale().x > 0 ? 1.0f : -1.0f;
  Vec3 at = hero.position();
  // Unlike a dropped item, a thrown egg stays out of the world container: it breaks or hatches first.
  Object& egg = hero.scene().instantiate(*tpl, Vec2(at.x + facing * kThrowAhead, at.y));
  egg.show();
  if (RigidBody* rb = egg.get<RigidBody>()) rb->setVelocity({facing * kThrowVelocity.x, kThrowVelocity.y});
  if (Breakable* shell = egg.get<Breakable>())
    shell->breakOnLanding();
  else
    Log::warn("BUTTONS", "'" + egg.name + "' cannot break where it lands");
}

// ---------------------------------------------------------------------------------------------------------
// The sword, the lighter and the jump

void buttonUI::onClickAttack() {
  display* d;
  stick* s;
  if (!players(d, s) || s->attack) return;  // one swing at a time
  std::string item = selectedItem(*d, *s);
  size_t sprite;
  if (item == "stoneSword")
    sprite = kStoneSwordSprite;
  else if (item == "woodSword")
    sprite = kWoodSwordSprite;
  else
    return;  // without a sword no swing starts (and no zombie is fended off by an empty hand)
  Object* sword = s->object().child(kSwordChild);
  SpriteRenderer* picture = sword ? sword->get<SpriteRenderer>() : nullptr;
  if (picture && sprite < d->swordsSprite.size()) picture->sprite = d->swordsSprite[sprite];
  s->startSwing();
}

void buttonUI::onClickLighter() {
  display* d;
  stick* s;
  if (!players(d, s)) return;
  Object* tnt = s->tntObject.get();
  if (!tnt) return;
  if (Explosive* e = tnt->get<Explosive>())
    e->Explode();
  else
    Log::warn("BUTTONS", "'" + tnt->name + "' has nothing to light");
}

void buttonUI::onClickJump() {
  display* d;
  stick* s;
  if (players(d, s)) s->Jump();
}

// ---------------------------------------------------------------------------------------------------------
// Sleeping

void buttonUI::onClickSleep() {
  display* d;
  stick* s;
  if (!players(d, s)) return;
  Object* bed = s->bedToSleep.get();
  if (!bed || s->sleep || !(d->weatherTime > kBedtime)) {
    // A message already showing is never replaced halfway.
    Object* popup = d->blockError.get();
    if (!popup || !popup->shown()) d->BlockPostError(kCantSleep);
    return;
  }
  s->sleep = true;
  if (Animator* a = s->anim.get()) a->setTrigger("stickSleep");
  s->attack = false;
  Vec3 b = bed->position();
  float side = bed->localScale().x > 0 ? 1.0f : -1.0f;
  Object& hero = s->object();
  hero.setPosition(Vec3(b.x + side * kBedOffsetX, b.y + kBedOffsetY, hero.position().z));
  // The night passes on this button's object: it fades, skips to morning and wakes the character.
  startRoutine(d->StartPlayerSleep());
}
