// The character buttons: selecting an owned character, buying a locked one with coins.
#include "menus/selectMenuUI.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/store.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "game/coin_balance.hpp"
#include "game/display.hpp"
#include "game/saved_text.hpp"
#include "game/soundEffects.hpp"

namespace {
constexpr const char* kSelected = "globalSelected";
constexpr const char* kFreeCharacter = "select1";

void setShown(Object* o, bool shown) {
  if (o) o->setShown(shown);
}
}  // namespace

std::string selectMenuUI::unlockedKey(int n) { return "unlocked" + std::to_string(n); }

void selectMenuUI::fields(Fields& f) const {
  f.add("selectedInt", selectedInt);
  f.add("buttonList", buttonList);
}

// Relies on child order: child 0 is the selection mark, child 1 the lock. The free character has
// no lock, so its result is null and callers must check.
Object* selectMenuUI::lockPanel() const {
  return object().name == kFreeCharacter ? nullptr : object().child(1);
}

// With nothing stored, character 1 counts as selected. The lock is hidden only for a stored 1.
void selectMenuUI::created() {
  if (store().getInt(kSelected, 1) == selectedInt) setShown(object().child(0), true);
  if (Object* lock = lockPanel(); lock && store().getInt(unlockedKey(selectedInt), 0) == 1) lock->hide();
}

void selectMenuUI::DeselectOtherButtons() {
  for (const ObjectRef& b : buttonList)
    if (Object* button = b.get()) setShown(button->child(0), false);
}

void selectMenuUI::OnClickSelect() {
  Object* lock = lockPanel();
  // Whether the lock is showing decides between buying and selecting, so `created` must have
  // hidden it for owned characters.
  if (lock && lock->shownSelf()) {
    // Buying does not select: it hides the lock, and the next press selects.
    buy(*lock);
    return;
  }
  // Clear first, then mark: `buttonList` may hold this button too, and the other order would wipe
  // its mark.
  DeselectOtherButtons();
  setShown(object().child(0), true);
  store().setInt(kSelected, selectedInt);
}

void selectMenuUI::buy(Object& lock) {
  Object* label = lock.child(0);
  Text* priceText = label ? label->get<Text>() : nullptr;
  int price = 0;
  if (!priceText || !saved_text::parseWhole(priceText->text, price) || price < 0) {
    Log::warn("MENU", "character " + std::to_string(selectedInt) + " has no price on its lock; it is not sold");
    return;
  }
  if (display::globalCoins < price) {  // not enough coins: nothing is bought; the price says so
    shakePrice(*label);
    soundEffects::playOnMain(Effect::Refused);
    return;
  }
  display::addCoins(-price);
  // The coins and the purchase land together: a crash can't take the coins and keep the lock.
  KeyValueStore& kv = store();
  int n = selectedInt;
  if (!kv.transaction([&kv, n] {
        coin_balance::write(kv);
        kv.setInt(unlockedKey(n), 1);
      }))
    Log::error("MENU", "the purchase of character " + std::to_string(n) + " could not be stored");
  lock.hide();
  if (display* d = display::main()) d->showCoins();
}

void selectMenuUI::shakePrice(Object& label) {
  if (!shaking()) {  // a touch in the middle of a shake shakes on from where the price belongs
    shaken_ = &label;
    priceHome_ = label.localPosition();
    if (Text* t = label.get<Text>()) priceColour_ = t->color;
  }
  shakeLeft_ = kShakeSeconds;
  if (Text* t = label.get<Text>()) t->color = Color{1.0f, 0.36f, 0.3f, priceColour_.a};
}

void selectMenuUI::update() {
  if (!shaking()) return;
  shakeLeft_ = std::max(0.0f, shakeLeft_ - Time::unscaledDeltaTime());
  Object* label = shaken_.get();
  if (!label) return;
  // A few quick swings either way that die down, then the price is back where it was.
  float done = 1 - shakeLeft_ / kShakeSeconds;
  float swing = std::sin(done * 6 * 3.14159265f) * kShakeReach * (1 - done);
  label->setLocalPosition(shaking() ? priceHome_ + Vec3{swing, 0, 0} : priceHome_);
  if (!shaking())
    if (Text* t = label->get<Text>()) t->color = priceColour_;
}
