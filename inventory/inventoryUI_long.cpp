// The long inventory: opening it with exactly one side panel (the chest the character stands at, else
// a crafting table within reach, else the character's own crafting grid), and closing it.
#include <string>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "game/advert_pacing.hpp"
#include "game/display.hpp"
#include "game/catalogue.hpp"
#include "game/character.hpp"
#include "game/chest_holder.hpp"
#include "inventory/inventoryUI.hpp"

namespace {
constexpr float kCraftingTableReach = 2;

void hideIfShown(Object* panel) {
  if (panel && panel->shownSelf()) panel->hide();
}
}  // namespace

void inventoryUI::onClickLongActive() {
  display* d = display::main();
  Object* panel = d ? d->longInventory.get() : nullptr;
  if (!panel) return;
  if (panel->shownSelf())
    closeLongInventory();
  else if (d->playerAlive() && !Time::stopped())  // not under the pause panel, an advert or game over
    openLongInventory();
}

void inventoryUI::closeLongInventory() {
  display& d = *display::main();
  d.showBanner(false);
  advert_pacing::showIfDue(d);
  d.longInventory->hide();
  // The chest panel closes with the long panel even when the character has walked away from the chest.
  if (Object* chestPanel = d.chestInventory.get(); chestPanel && chestPanel->shownSelf()) {
    chestPanel->hide();
    if (ChestPanel* p = chestPanel->get<ChestPanel>()) p->shownChest = nullptr;
    d.playSound(catalogue::sound::kChestClosed);
  }
  hideIfShown(d.craftingInventory.get());
  if (Character* holder = d.character()) hideIfShown(holder->ownCraftingInventory().get());
}

void inventoryUI::openLongInventory() {
  display& d = *display::main();
  d.showBanner(true);
  d.longInventory->show();
  Character* holder = d.character();
  Object* hero = d.player.get();

  Object* chestPanel = d.chestInventory.get();
  if (Object* atHand = holder ? holder->chestAtHand().get() : nullptr; atHand && chestPanel) {
    if (ChestHolder* box = atHand->get<ChestHolder>()) {
      d.playSound(catalogue::sound::kChestOpened);
      chestPanel->show();
      if (ChestPanel* p = chestPanel->get<ChestPanel>()) p->shownChest = atHand;
      box->LoadItems();
    } else {
      Log::warn("INVENTORY", "the chest at hand keeps no slots; its panel stays closed");
    }
  }
  const bool chestShown = chestPanel && chestPanel->shownSelf();

  bool tableShown = false;
  if (hero)
    for (Collider* c : object().scene().physics().overlapCircle(hero->position().xy(), kCraftingTableReach)) {
      if (c->object().name != "craftingTable(Clone)") continue;
      if (!chestShown)
        if (Object* table = d.craftingInventory.get()) {
          table->show();
          d.loadCraftingItems();
          tableShown = true;
        }
      break;
    }

  if (!chestShown && !tableShown && holder)
    if (Object* own = holder->ownCraftingInventory().get()) {
      own->show();
      holder->loadCraftingItemsSelf();
    }
}
