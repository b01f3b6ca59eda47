// Slot records: the exchange of a move between slots, and drawing a slot on its button.
#include "game/slot_record.hpp"

#include <utility>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/sprite.hpp"
#include "engine/template.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"

namespace {
/// The sprite that the item-drop template `items[index]` shows. Item drops are drawn with their
/// item's icon ("woodItem" shows "item/wood"), so the sheet gives it without creating the template.
Sprite dropSprite(const display& d, int index) {
  const Template* tpl = d.itemTemplate(index);
  if (!tpl) {
    Log::warn("INVENTORY", "no item drop for item index " + std::to_string(index) + "; the slot shows no icon");
    return d.blankTrans;
  }
  std::string item = tpl->name;
  const std::string suffix = "Item";
  if (item.size() > suffix.size() && item.compare(item.size() - suffix.size(), suffix.size(), suffix) == 0)
    item.resize(item.size() - suffix.size());
  return SpriteSheet::global().find("item/" + item);
}
}  // namespace

void exchangeSlots(SlotRef s, SlotRef t) {
  if (&s.name == &t.name) return;  // two buttons of one slot
  if (t.count < 1) {
    t.name = std::move(s.name);
    t.count = s.count;
    t.index = s.index;
    s.name.clear();
    s.count = 0;
    s.index = 0;
    return;
  }
  std::swap(s.name, t.name);
  std::swap(s.count, t.count);
  std::swap(s.index, t.index);
}

void drawSlotButton(const display& d, Object* button, const std::string& name, int count, int index) {
  if (!button) return;
  Object* iconChild = button->child(0);
  Object* countChild = button->child(1);
  Image* icon = iconChild ? iconChild->get<Image>() : nullptr;
  Text* text = countChild ? countChild->get<Text>() : nullptr;
  bool filled = !name.empty();
  if (icon) icon->sprite = filled ? dropSprite(d, index) : d.blankTrans;
  if (text) text->text = filled ? std::to_string(count) : "";
}
