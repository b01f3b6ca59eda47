#pragma once
// The character's small world (player_fixture.hpp) with the game's real block and item-drop templates,
// the door and trapdoor pictures, a clock group, a health group and the game-over panel, for contacts
// in real physics runs.
#include <gtest/gtest.h>

#include <string>

#include "content/templates.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/sprite.hpp"
#include "game/catalogue.hpp"
#include "tests/player/player_fixture.hpp"

namespace contacts_test {

using player_test::kCell;
using player_test::standingY;

/// Counts the solid contacts that begin on its object (to see that a contact really began again).
class ContactCounter : public Component {
public:
  int begun = 0;
  const char* className() const override { return "ContactCounter"; }
  void onContactBegin(const Contact& c) override {
    if (c.other && c.other->get<stick>()) ++begun;
  }
};

struct ContactWorld {
  player_test::World w;
  Object* gameEndUI = nullptr;
  Object* clockGroup = nullptr;
  Object* healthGroup = nullptr;

  explicit ContactWorld(bool floor = true, Vec2 start = {0, standingY(0)}) {
    w.floor = floor;
    w.start = start;
    w.extra = [this](Scene& s) { wire(s); };
  }

  void build() { w.build(); }
  Harness& h() { return w.h; }
  stick& s() { return *w.s; }
  display& d() { return *w.d; }
  Object& character() { return *w.character; }
  Vec2 at() { return w.character->position().xy(); }

  /// The block-table template of that name, created in its cell under the world container and shown.
  Object& place(const std::string& templateName, int column, int row) {
    const Template* tpl = nullptr;
    for (const Template* t : gameTemplates().blocks)
      if (t && t->name == templateName) tpl = t;
    EXPECT_NE(tpl, nullptr) << templateName;
    Object& o = w.h.scene().instantiate(*tpl, Vec3(float(column) * kCell, float(row) * kCell, tpl->z));
    o.setParent(w.d->blocksFolder.get(), true);
    o.show();
    return o;
  }

  /// The item drop of an item index, created at `p` and shown.
  Object& drop(int index, Vec2 p) {
    const Template* tpl = gameTemplates().items.at(size_t(index));
    EXPECT_NE(tpl, nullptr) << index;
    Object& o = w.h.scene().instantiate(*tpl, p);
    o.show();
    return o;
  }

  /// A row of plain stone from `from` to `to`.
  void stoneRow(int from, int to, int row) {
    for (int c = from; c <= to; ++c) place("stone", c, row);
  }

  /// Puts an item into slot 0 and selects it.
  void hold(const std::string& item) {
    int index = catalogue::indexOfItem(item);
    ASSERT_GE(index, 0) << item;
    ASSERT_TRUE(s().inputItemInInventory(item, index));
    d().globalItemSelected = 0;
  }

  int doorSounds() {
    int n = 0;
    AudioSource* ctl = d().aSource.at(0).get();
    for (const PlayedSound& p : w.h.audio().played())
      if (p.channel == ctl->channel() && p.clip == d().soundClips.at(5)) ++n;
    return n;
  }

  bool dead() const { return !w.s->live && gameEndUI->shown(); }

private:
  void wire(Scene& s) {
    display& ctl = *w.d;
    const TemplateTables& tables = gameTemplates();
    ctl.items = tables.items;
    ctl.blocks = tables.blocks;
    auto find = [](const char* name) { return SpriteSheet::global().find(name); };
    ctl.doorSprite = {find("block/door"), find("block/doorOpen"), find("block/door2"), find("block/door2Open")};
    ctl.trapdoorSprite = {find("block/trapdoor"), find("block/trapdoorOpen")};

    Object& canvas = s.canvas();
    healthGroup = &s.create("healthGroup", &canvas);
    w.s->healthBar->setParent(healthGroup, false);
    clockGroup = &s.create("clockGroup", &canvas);
    Object& clock = s.create("clockText", clockGroup);
    clock.add<UiRect>();
    ctl.clockText = &clock.add<Text>("01:00 PM", 20);
    gameEndUI = &s.create("gameEndUI", &canvas);
    gameEndUI->add<UiRect>();
    gameEndUI->hide();
    ctl.gameEndUI = gameEndUI;
  }
};

/// Runs frames until `done` or `limit` frames passed; true when done.
template <class Done>
bool runUntil(Harness& h, Done done, int limit = 240) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    h.frames(1);
  }
  return done();
}

}  // namespace contacts_test
