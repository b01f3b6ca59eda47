#pragma once
// A game scene ("Staza1") with just what the controller works with: the camera carrying `display`,
// `admob` and the camera follower, the world container, the three characters, the clock and day labels,
// the game's own thumb controls (joystick, jump and action buttons), message popup and sleep fade, the
// sound table and the template tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/admob.hpp"
#include "ads/advert_client.hpp"
#include "content/characters.hpp"
#include "content/game_assets.hpp"
#include "content/staza1_ui.hpp"
#include "content/templates.hpp"
#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "game/cameraFollow.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace controller_test {

struct Controller {
  explicit Controller(uint64_t seed = 1) : h(seed) {}
  ~Controller() { setAdvertClient(nullptr); }

  Harness h;
  display* d = nullptr;
  Object* camera = nullptr;
  Object* folder = nullptr;
  std::vector<Object*> characters;
  std::string sceneName = "Staza1";
  /// Runs inside the build, after everything else (the store can be set here: creation comes later).
  std::function<void(Scene&)> extra;

  Controller& build() {
    ensureGameArt();
    const TemplateTables& tables = gameTemplates();
    const GameSounds& sounds = gameSounds();
    h.build(
        [this, &tables, &sounds](Scene& s) {
          camera = &s.create("Main Camera");
          camera->setLocalPosition({0, 0, -10});
          camera->add<Camera>();
          s.setMainCamera(*camera);
          d = &camera->add<display>();
          camera->add<admob>();
          camera->add<AudioSource>();
          d->items = tables.items;
          d->blocks = tables.blocks;
          d->soundClips = sounds.table;
          folder = &s.create("blocksFolder");
          d->blocksFolder = folder;

          // The game's own thumb controls, message popup and sleep fade.
          GameUi ui;
          staza1_ui::buildThumbControls(s, ui);
          staza1_ui::buildMessagePopup(s, ui);
          staza1_ui::buildSleepFade(s, ui);
          staza1_ui::wireUi(*d, ui);

          Object& canvas = s.canvas();
          d->clockText = &s.create("clockText", &canvas).add<Text>("01:00 PM");
          d->dayText = &s.create("dayText", &canvas).add<Text>("DAY 1");

          Object& health = s.create("healthBar", &canvas);
          health.add<UiRect>();
          characters = buildCharacters(s, CharacterLinks{ui.joy, &health, nullptr});
          for (Object* c : characters) d->characters.emplace_back(c);
          d->selectedCharacter = characters.front();
          addCameraFollow(*camera, nullptr, nullptr, nullptr);
          if (extra) extra(s);
        },
        sceneName);
    return *this;
  }

  stick& hero() const { return *d->player->get<stick>(); }
  Object* eat() const { return d->uiButtons[0].get(); }
  Object* attack() const { return d->uiButtons[4].get(); }
  /// Living zombies in the world container.
  int zombies() const {
    int n = 0;
    for (int i = 0; i < folder->childCount(); ++i)
      if (Object* o = folder->child(i); o && !o->removing() && o->name == "zombie1(Clone)") ++n;
    return n;
  }
};

}  // namespace controller_test
