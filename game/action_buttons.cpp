/*
 * Keeps the eat and attack buttons in step with the selected slot: select() stores it, and
 * follow() looks up the item's name there and shows or hides both buttons.
 */
#include "game/action_buttons.hpp"

#include <string>

#include "engine/object.hpp"
#include "game/character.hpp"
#include "game/display.hpp"

namespace action_buttons {

void select(display& d, int slot) {
  d.globalItemSelected = slot;
  follow(d);
}

void follow(display& d) {
  Character* s = d.character();
  if (!s) return;
  std::string item;
  // An invalid slot leaves the name empty, so the last branch hides both buttons.
  if (Inventory::valid(d.globalItemSelected)) item = s->carried().itemName[size_t(d.globalItemSelected)];
  // A list too short for a button gives null, which set() skips.
  Object* eat = d.uiButtons.size() > 0 ? d.uiButtons[0].get() : nullptr;
  Object* attack = d.uiButtons.size() > 4 ? d.uiButtons[4].get() : nullptr;
  auto set = [](Object* o, bool shown) {
    if (o) o->setShown(shown);
  };
  if (item == "apple" || item == "cookie" || item == "carrot" || item == "chickenEat" || item == "appleGolden" ||
      item == "bread") {
    set(eat, true);
    set(attack, false);
  } else if (item == "egg") {
    set(eat, true);  // the attack button stays as it was
  } else if (item == "woodSword" || item == "stoneSword") {
    set(eat, false);
    set(attack, true);
  } else {
    set(eat, false);
    set(attack, false);
  }
}

}  // namespace action_buttons
