#include "content/feel.hpp"

#include "content/game_assets.hpp"
#include "engine/AudioSource.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "game/soundEffects.hpp"
#include "inventory/inventoryUI.hpp"
#include "player/JumpButton.hpp"

namespace {
/// One of the inventory's or a chest's slots (the inventory toggle, which shares their behaviour, is a
/// plain button).
bool isSlot(const Object& button) {
  const inventoryUI* slot = button.get<inventoryUI>();
  if (!slot) return false;
  const display* d = display::main();
  if (!d) return true;
  for (const ObjectRef& r : d->inventoryShortButtons)
    if (r.get() == &button) return true;
  const Object* chest = d->chestInventory.get();
  return chest && button.parent() == chest;
}
}  // namespace

void addSoundEffects(Object& camera, const std::vector<Object*>& panels, Object* messagePopup,
                     const std::vector<Object*>& quietWith) {
  auto& fx = camera.add<soundEffects>();
  fx.clips = gameSounds().effects;
  fx.channels.emplace_back(&camera.add<AudioSource>());  // the screen's taps and panels
  fx.channels.emplace_back(&camera.add<AudioSource>());  // the world's: jumps, landings, nightfall, death
  fx.channels.emplace_back(&camera.add<AudioSource>());  // the zombies': their arrival, their deaths
  for (Object* p : panels)
    if (p) fx.panels.emplace_back(p);
  fx.messagePopup = messagePopup;
  for (Object* p : quietWith)
    if (p) fx.quietWith.emplace_back(p);

  Ui::setPressFeedback([](Object& button) {
    if (button.get<JumpButton>()) return;
    soundEffects::playOnMain(isSlot(button) ? Effect::SlotSelect : Effect::Tap);
  });
}
