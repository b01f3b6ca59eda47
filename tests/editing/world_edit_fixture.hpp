#pragma once
// A small game scene for mining and building by touch: the main camera with the controller, the world
// container, a character held still where the test puts it, the game's own thumb controls, slot buttons
// (with the long inventory) and message popup as the content builds them, and block and item-drop
// templates for every catalogue entry, shaped as the content describes them (solid or
// trigger boxes over the cell, the fence rails, the two-cell bed, chest and sign behaviours).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/game_assets.hpp"
#include "content/staza1_ui.hpp"
#include "engine/audio.hpp"
#include "engine/AudioSource.hpp"
#include "engine/input.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/catalogue.hpp"
#include "editing/worldTouchHandler.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "living/chest.hpp"
#include "living/crop.hpp"
#include "living/sign.hpp"
#include "player/stick.hpp"
#include "tests/support/scripted_random.hpp"
#include "tests/support/harness.hpp"

namespace world_edit_test {

using grid::kCell;
inline Vec2 cellAt(int column, int row) { return {float(column) * kCell, float(row) * kCell}; }

/// Block templates for all 74 indices and item-drop templates for every item, built once.
struct TestTemplates {
  std::vector<std::unique_ptr<Template>> blocks, items;
  Sprite youngCrop, ripeCrop;

  static TestTemplates& get() {
    static TestTemplates t;
    return t;
  }

private:
  static bool isTrigger(const std::string& n) {
    for (const char* t : {"chest", "wood", "water", "torch", "grana", "carrot", "psenica", "merdevine", "sign",
                          "fence2", "stoneFence2", "trava", "granaDead", "granaDesert"})
      if (n == t) return true;
    return false;
  }

  TestTemplates() {
    youngCrop = SpriteSheet::global().add("test/cropYoung", Pixmap(4, 4, rgba(0, 200, 0)));
    ripeCrop = SpriteSheet::global().add("test/cropRipe", Pixmap(4, 4, rgba(250, 150, 0)));
    blocks.resize(catalogue::kCount);
    items.resize(catalogue::kCount);
    for (const catalogue::Entry& e : catalogue::entries()) {
      auto b = std::make_unique<Template>();
      b->name = std::string(e.block);
      b->tag = std::string(e.tag);
      const std::string n = b->name;
      Sprite young = youngCrop;
      if (!e.isPlaceholder() && n != "tree") {
        b->build = [n, young](Object& o) {
          if (n == "fence2" || n == "stoneFence2") {
            o.add<BoxCollider>(Vec2{1.4f, 0.6f}, Vec2{0, 0}, true);
          } else if (n == "bed") {
            o.add<BoxCollider>(Vec2{2 * kCell, kCell}, Vec2{kCell / 2, 0});
          } else {
            o.add<BoxCollider>(Vec2{kCell, kCell}, Vec2{0, 0}, isTrigger(n));
          }
          if (n == "carrot" || n == "psenica") o.add<SpriteRenderer>(young);
          if (n == "carrot") o.add<carrot>();
          if (n == "psenica") o.add<psenica>();
          if (n == "chest") addChestBehaviour(o);
          if (n == "sign") addSignBehaviour(o);
        };
      }
      blocks[size_t(e.index)] = std::move(b);
      if (!e.isItem()) continue;
      auto it = std::make_unique<Template>();
      it->name = catalogue::dropName(e.index);
      it->build = [](Object& o) {
        o.add<RigidBody>().mass = 0.5f;
        o.add<BoxCollider>(Vec2{0.7f, 0.7f});
      };
      items[size_t(e.index)] = std::move(it);
    }
  }
};

struct EditWorld {
  Harness h;
  display* d = nullptr;
  stick* s = nullptr;
  Object* player = nullptr;
  Object* folder = nullptr;
  Object* joystick = nullptr;
  Object* longInventory = nullptr;

  /// Where the character is held (its body's centre); it has no gravity and is kinematic. By default
  /// the cells (0, 0) and (0, 1) lie within reach and clear of its body.
  Vec2 playerAt{-3.2f, 1.6f};
  /// Adds the test's own objects while the scene is built (on-screen controls, say).
  std::function<void(Scene&)> extra;

  /// Builds the scene and runs its first frame (the controller's start), then holds the character.
  void build() {
    TestTemplates& t = TestTemplates::get();
    ensureGameArt();  // the game's controls and popup are drawn in it
    h.build([this, &t](Scene& sc) { assemble(sc, t); }, "Staza1");
    h.frames(1);
    placePlayer(playerAt);
    h.audio().clearPlayed();
  }

  void placePlayer(Vec2 at) {
    playerAt = at;
    player->setPosition(Vec3(at, 0));
    d->object().setPosition(Vec3(at, -10));  // the camera looks at the character
  }

  /// A world block of block index `index` in cell (column, row), child of the world container.
  Object& block(int index, int column, int row) { return blockAt(index, cellAt(column, row)); }
  Object& blockAt(int index, Vec2 at) {
    Object& o = h.scene().instantiate(*d->blocks.at(size_t(index)), Vec3(at, 0));
    o.setParent(folder, true);
    o.show();
    return o;
  }

  /// Puts `count` items of item index `index` into `slot` and selects that slot.
  void hold(int index, int count = 1, int slot = 0) {
    s->inventory.itemName[size_t(slot)] = catalogue::itemName(index);
    s->inventory.itemValue[size_t(slot)] = count;
    s->inventory.itemIndex[size_t(slot)] = index;
    d->globalItemSelected = slot;
  }
  int heldCount(int slot = 0) const { return s->inventory.itemValue[size_t(slot)]; }

  Vec2 screenOf(Vec2 world) { return h.scene().mainCamera()->worldToScreen(world); }
  /// A finger goes down on a world point; one frame runs (the touch is judged in it).
  void press(Vec2 world, int id = 0) {
    Input::touchDown(id, screenOf(world));
    h.frames(1);
  }
  void lift(int id = 0) {
    Input::touchUp(id, Input::pointerPosition());
    h.frames(1);
  }
  /// Down on a world point, judged, and up again.
  void touch(Vec2 world) {
    press(world);
    lift();
  }

  /// Every object of the scene named `name` that is not being removed.
  std::vector<Object*> named(const std::string& name) {
    std::vector<Object*> out;
    for (ObjectId id : h.scene().objects())
      if (Object* o = resolveObject(id); o && !o->removing() && o->name == name) out.push_back(o);
    return out;
  }
  int count(const std::string& name) { return int(named(name).size()); }
  /// The item drops of item index `k` now in the scene.
  std::vector<Object*> drops(int k) { return named(catalogue::dropName(k) + "(Clone)"); }

  /// The sound-table entries played on the controller's channel 0, in order.
  std::vector<int> sounds() {
    std::vector<int> out;
    int channel = d->aSource.at(0)->channel();
    for (const PlayedSound& p : h.audio().played()) {
      if (p.channel != channel) continue;
      for (size_t k = 0; k < d->soundClips.size(); ++k)
        if (d->soundClips[k] == p.clip) out.push_back(int(k));
    }
    return out;
  }
  bool popupShown() const { return d->blockError->shownSelf(); }
  std::string popupText() const { return d->blockError->child(1)->get<Text>()->text; }

private:
  void assemble(Scene& sc, TestTemplates& t) {
    Object& cam = sc.create("Main Camera");
    cam.setLocalPosition({playerAt.x, playerAt.y, -10});
    cam.add<Camera>();
    cam.add<AudioSource>();
    sc.setMainCamera(cam);
    d = &cam.add<display>();
    cam.add<worldTouchHandler>();

    for (int k = 0; k < 20; ++k) {
      SoundData clip;
      clip.name = "sound" + std::to_string(k);
      clip.samples.assign(441, 0);
      d->soundClips.push_back(audio().load(clip));
    }
    for (auto& b : t.blocks) d->blocks.push_back(b.get());
    for (auto& i : t.items) d->items.push_back(i.get());
    d->carrotSprite = {t.youngCrop, t.ripeCrop};
    d->psenicaSprite = {t.youngCrop, t.ripeCrop};

    folder = &sc.create("blocksFolder");
    d->blocksFolder = folder;

    // The game's own thumb controls, slot buttons (with the long inventory) and message popup.
    GameUi ui;
    staza1_ui::buildThumbControls(sc, ui);
    staza1_ui::buildSlotButtons(sc, ui);
    staza1_ui::buildMessagePopup(sc, ui);
    staza1_ui::wireUi(*d, ui);
    joystick = &ui.joy->object();
    longInventory = ui.longInventory;

    player = &sc.create("stick");
    player->setLocalPosition({playerAt.x, playerAt.y, 0});
    RigidBody& body = player->add<RigidBody>();
    body.kinematic = true;
    body.gravityScale = 0;
    player->add<BoxCollider>(Vec2{0.9f, 2.9f});
    player->add<AudioSource>();
    player->add<AudioSource>();
    s = &player->add<stick>();
    s->joy = ui.joy;
    player->hide();
    d->characters = {player};
    d->selectedCharacter = player;

    if (extra) extra(sc);
  }
};

}  // namespace world_edit_test
