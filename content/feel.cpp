#include "content/feel.hpp"

#include "content/game_assets.hpp"
#include "engine/audio_source.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/soundEffects.hpp"
#include "inventory/inventoryUI.hpp"
#include "player/JumpButton.hpp"

void addSoundEffects(Object& camera, const std::vector<Object*>& panels, Object* messagePopup) {
  auto& fx = camera.add<soundEffects>();
  fx.clips = gameSounds().effects;
  fx.channels.emplace_back(&camera.add<AudioSource>());  // the screen's taps and panels
  fx.channels.emplace_back(&camera.add<AudioSource>());  // the world's: jumps, landings, nightfall, death
  for (Object* p : panels)
    if (p) fx.panels.emplace_back(p);
  fx.messagePopup = messagePopup;

  Ui::setPressFeedback([](Object& button) {
    if (button.get<JumpButton>()) return;
    soundEffects::playOnMain(button.get<inventoryUI>() ? Effect::SlotSelect : Effect::Tap);
  });
}
