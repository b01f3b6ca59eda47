// Crafting: a click on a recipe button turns `needValue` of its material into one product. A craft
// that goes through sounds and lights up the slot that took the product; a refused one says why.
#include "inventory/craftInventoryUI.hpp"

#include <string>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "game/catalogue.hpp"
#include "game/crafting_totals.hpp"
#include "game/character.hpp"
#include "game/display.hpp"
#include "game/soundEffects.hpp"
#include "inventory/slotFlash.hpp"

namespace {
/// The slot that one more `product` goes to: a slot of its kind, else the first empty one; -1 if none.
int receivingSlot(const Inventory& inv, const std::string& product) {
  for (int i = 0; i < Inventory::kSlots; ++i)
    if (inv.itemName[size_t(i)] == product) return i;
  for (int i = 0; i < Inventory::kSlots; ++i)
    if (inv.empty(i)) return i;
  return -1;
}

/// Whether one `product` finds a slot once `amount` of `material` has been taken, lowest slots first:
/// a slot of the product's kind, an empty slot, or the first slot of the material when taking empties it.
bool fitsAfterTaking(const Inventory& inv, const std::string& product, const std::string& material, int amount) {
  if (receivingSlot(inv, product) >= 0) return true;
  for (int i = 0; i < Inventory::kSlots; ++i)
    if (inv.itemName[size_t(i)] == material) return inv.itemValue[size_t(i)] <= amount;
  return false;
}

bool amountIsSet(const craftInventoryUI& button) {
  if (button.needValue >= 1) return true;
  Log::warn("CRAFTING", "recipe button \"" + button.object().name + "\" takes no material; it crafts nothing");
  return false;
}

/// Tells the player why nothing was made, over any message still showing (the latest touch is the one
/// the player asks about), with the refusal sound each time.
void refuse(display& d, const std::string& why) {
  Object* popup = d.blockError.get();
  const bool alreadyShown = popup && popup->shown();
  d.BlockPostError(why);
  if (alreadyShown) soundEffects::playOnMain(Effect::Refused);  // a popup that appears sounds by itself
}

/// The craft went through: its sound, and the slot that took the product lights up.
void crafted(display& d, const Inventory& inv, const std::string& product) {
  soundEffects::playOnMain(Effect::Craft);
  int slot = receivingSlot(inv, product);
  if (slot < 0 || size_t(slot) >= d.inventoryShortButtons.size()) return;
  if (Object* button = d.inventoryShortButtons[size_t(slot)].get())
    if (slotFlash* flash = button->get<slotFlash>()) flash->flash();
}
}  // namespace

std::string craftInventoryUI::notEnoughMessage(const std::string& material) {
  std::string name(catalogue::shownName(catalogue::indexOfItem(material)));
  if (name.empty()) name = material;
  if (name[0] >= 'A' && name[0] <= 'Z') name[0] = char(name[0] - 'A' + 'a');  // "Iron ore": "Not enough iron ore"
  return "Not enough " + name;
}

void craftInventoryUI::fields(Fields& f) const {
  f.add("needItem", needItem);
  f.add("needValue", needValue);
}

void craftInventoryUI::onClickCraftItem() {
  const Recipe* recipe = recipeOfButton(kTableRecipes, object().name);
  display* d = display::main();
  Character* holder = d ? d->character() : nullptr;
  if (!recipe || !d || !holder || !amountIsSet(*this)) return;
  const int* total = crafting_totals::of(*d, recipe->material);
  if (!total || *total < needValue) return refuse(*d, notEnoughMessage(recipe->material));
  // The product must fit before anything is taken.
  if (receivingSlot(holder->carried(), recipe->product) < 0) return refuse(*d, kNoRoomMessage);
  if (holder->inputItemInInventory(recipe->product, recipe->index)) {
    holder->minusItemInInventory(recipe->material, needValue);
    crafted(*d, holder->carried(), recipe->product);
  }
  d->loadCraftingItems();
}

void craftInventoryUI::onClickCraftItemSelf() {
  const Recipe* recipe = recipeOfButton(kPersonalRecipes, object().name);
  display* d = display::main();
  Character* holder = d ? d->character() : nullptr;
  if (!recipe || !d || !holder || !amountIsSet(*this)) return;
  if (d->woodCountInInventory < needValue) return refuse(*d, notEnoughMessage(recipe->material));
  // The wood goes first, so the slot it empties may take the product; with no room even then, the
  // wood stays.
  if (!fitsAfterTaking(holder->carried(), recipe->product, recipe->material, needValue))
    return refuse(*d, kNoRoomMessage);
  holder->minusItemInInventory(recipe->material, needValue);
  if (holder->inputItemInInventory(recipe->product, recipe->index)) crafted(*d, holder->carried(), recipe->product);
  holder->loadCraftingItemsSelf();
}
