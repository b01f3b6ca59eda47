/*
 * Copies the sprite from the selected slot's button in every late update, so a changed slot needs
 * no notice to this picture.
 */
#include "player/selectedItemIcon.hpp"

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"

void selectedItemIcon::lateUpdate() {
  Image* shown = object().get<Image>();
  const display* d = display::main();
  if (!shown || !d) return;
  const int slot = d->globalItemSelected;
  // A slot outside the list, such as -1, gives null here and ends at `blankTrans`.
  const Object* button = slot >= 0 && size_t(slot) < d->inventoryShortButtons.size()
                             ? d->inventoryShortButtons[size_t(slot)].get()
                             : nullptr;
  const Object* slotIcon = button ? button->child(0) : nullptr;
  const Image* picture = slotIcon ? slotIcon->get<Image>() : nullptr;
  shown->sprite = picture ? picture->sprite : d->blankTrans;
}
