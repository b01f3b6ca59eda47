#pragma once
// A small world for the character: a camera with the controller, the game's joystick, jump and action
// buttons, its 21 slot buttons and its message popup (built by the content, as in the game scene), a
// few item-drop templates, the three characters from the content and whatever blocks and ladders a
// test asks for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/characters.hpp"
#include "content/game_assets.hpp"
#include "content/staza1_ui.hpp"
#include "engine/audio.hpp"
#include "engine/AudioSource.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "game/cameraFollow.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace player_test {

constexpr float kCell = 1.6f;
/// Where a character standing on a block of row r rests: the block's top plus half the body.
inline float standingY(int row) { return row * kCell + kCell / 2 + 1.45f; }

/// A static block of the world: the tag decides that it is ground.
inline Object& addBlock(Scene& s, int column, int row, const std::string& name = "stone(Clone)",
                        const std::string& tag = "block") {
  Object& o = s.create(name);
  o.tag = tag;
  o.setLocalPosition({column * kCell, row * kCell, 0});
  o.add<BoxCollider>(Vec2{kCell, kCell});
  return o;
}

/// A ladder cell: a trigger, never tagged "block".
inline Object& addLadder(Scene& s, int column, int row) {
  Object& o = s.create("merdevine(Clone)");
  o.setLocalPosition({column * kCell, row * kCell, 0});
  o.add<BoxCollider>(Vec2{kCell, kCell}, Vec2{0, 0}, true);
  return o;
}

/// The world height of the lowest drawn (not clear) pixel row of an unturned sprite's picture: where a
/// figure's body really ends.
inline float lowestDrawnY(const Object& o) {
  const SpriteInfo& info = SpriteSheet::global().info(o.get<SpriteRenderer>()->sprite);
  int lowest = -1;
  for (int y = 0; y < info.pixels.h; ++y)
    for (int x = 0; x < info.pixels.w; ++x)
      if (info.pixels.at(x, y) >> 24) lowest = y;
  float scale = o.worldScale().y / info.pixelsPerUnit;
  float top = o.position().y + (1 - info.pivotY) * float(info.pixels.h) * scale;
  return top - float(lowest + 1) * scale;
}

/// An item-drop template as the catalogue makes them: "<item>Item", a dynamic body, one solid box.
inline Template dropTemplate(const std::string& item) {
  Template t;
  t.name = item + "Item";
  t.build = [item](Object& o) {
    o.add<SpriteRenderer>(SpriteSheet::global().find("item/" + item), 5);
    o.add<RigidBody>().mass = 0.5f;
    o.add<BoxCollider>(Vec2{0.7f, 0.7f});
  };
  return t;
}

struct World {
  Harness h;
  display* d = nullptr;
  stick* s = nullptr;
  Object* character = nullptr;
  std::vector<Object*> characters;
  std::vector<std::unique_ptr<Template>> templates;  // kept alive for `display::items`

  /// Which of the three characters plays (0 "stick", 1 "stick2", 2 "stick3") and where it starts.
  int chosen = 0;
  Vec2 start{0, standingY(0)};
  bool sound = true;
  /// Adds the test's own blocks and ladders.
  std::function<void(Scene&)> extra;
  /// A floor of blocks on row 0 from column -5 to 5 (set false for a character in the air).
  bool floor = true;

  void build() {
    ensureGameArt();
    templates.clear();
    templates.push_back(std::make_unique<Template>(dropTemplate("wood")));
    templates.push_back(std::make_unique<Template>(dropTemplate("stone")));
    templates.push_back(std::make_unique<Template>(dropTemplate("apple")));
    h.build([this](Scene& sc) { assemble(sc); });
    d->globalSound = sound;  // after the controller's creation, which reads the stored setting
  }

  RigidBody& body() const { return *character->get<RigidBody>(); }
  AudioSource& channel(int i) const { return *s->aSource.at(size_t(i)).get(); }
  Object& slotButton(int i) const { return *d->inventoryShortButtons.at(size_t(i)).get(); }
  /// What a slot button shows: its icon (child 0) and its count (child 1).
  Sprite slotIcon(int i) const {
    Object* icon = slotButton(i).child(0);
    Image* image = icon ? icon->get<Image>() : nullptr;
    EXPECT_NE(image, nullptr) << "slot button " << i << " has no picture as its child 0";
    return image ? image->sprite : Sprite{};
  }
  std::string slotText(int i) const {
    Object* count = slotButton(i).child(1);
    Text* text = count ? count->get<Text>() : nullptr;
    EXPECT_NE(text, nullptr) << "slot button " << i << " has no text as its child 1";
    return text ? text->text : "";
  }
  std::string popupText() const { return d->blockError->child(1)->get<Text>()->text; }

  /// The plays of one sound-table entry on one of the character's channels.
  int plays(int channelIndex, int entry) {
    int n = 0;
    for (const PlayedSound& p : h.audio().played())
      if (p.channel == channel(channelIndex).channel() && p.clip == d->soundClips.at(size_t(entry))) ++n;
    return n;
  }

private:
  void assemble(Scene& sc) {
    Object& cam = sc.create("Main Camera");
    cam.setLocalPosition({start.x, start.y, -10});
    cam.add<Camera>();
    sc.setMainCamera(cam);
    display& ctl = cam.add<display>();
    cam.add<AudioSource>();
    d = &ctl;

    for (int k = 0; k < 20; ++k) {
      SoundData clip;
      clip.name = "sound" + std::to_string(k);
      clip.samples.assign(2205, 0);  // 0.1 s
      ctl.soundClips.push_back(audio().load(clip));
    }

    Object& folder = sc.create("blocksFolder");
    ctl.blocksFolder = &folder;
    ctl.items.assign(74, nullptr);
    ctl.items[3] = templates[0].get();   // wood
    ctl.items[6] = templates[1].get();   // stone
    ctl.items[4] = templates[2].get();   // apple

    // The game's own controls, slot buttons and popup.
    GameUi ui;
    staza1_ui::buildThumbControls(sc, ui);
    staza1_ui::buildSlotButtons(sc, ui);
    staza1_ui::buildMessagePopup(sc, ui);
    staza1_ui::wireUi(ctl, ui);

    Object& canvas = sc.canvas();
    Object& health = sc.create("healthBar", &canvas);
    health.add<UiRect>(Vec2{0, 0}, Vec2{200, 20}, Vec2{0, 0.5f});
    CharacterLinks links{ui.joy, &health, nullptr};
    characters = buildCharacters(sc, links);
    for (Object* c : characters) ctl.characters.emplace_back(c);
    character = characters.at(size_t(chosen));
    character->setLocalPosition({start.x, start.y, 0});
    ctl.selectedCharacter = character;
    ctl.player = character;
    character->show();
    s = character->get<stick>();

    if (floor)
      for (int c = -5; c <= 5; ++c) addBlock(sc, c, 0);
    if (extra) extra(sc);
    addCameraFollow(cam, nullptr, nullptr, nullptr);
    cam.get<cameraFollow>()->player = character;
  }
};

}  // namespace player_test
