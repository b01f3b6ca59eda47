#pragma once
// The character's small world with the game's real templates (contacts_fixture.hpp), walled in as a
// pen so that wandering animals stay on the floor, and helpers to create world objects and count them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/AudioSource.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "tests/player/contacts_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace living_test {

using contacts_test::runUntil;
using player_test::kCell;
using player_test::standingY;

struct LivingWorld {
  contacts_test::ContactWorld cw;

  /// The character starts at column `playerColumn` on the floor (row 0, columns -5 to 5).
  explicit LivingWorld(int playerColumn = -4, int chosen = 0) : cw(true, {float(playerColumn) * kCell, standingY(0)}) {
    cw.w.chosen = chosen;
  }

  void build() {
    cw.build();
    auto find = [](const char* name) { return SpriteSheet::global().find(name); };
    d().carrotSprite = {find("block/carrot"), find("block/carrotRipe")};
    d().psenicaSprite = {find("block/psenica"), find("block/psenicaRipe")};
    // The effects holder: child 0 is the explosion.
    Object& effects = scene().create("effects");
    Object& blast = scene().create("explosion", &effects);
    blast.add<SpriteRenderer>(find("explosion0"), 50);
    effects.hide();
    d().effects = &effects;
  }
  /// The floor carried on to column 12, and walls two blocks high at columns -5 and 12.
  void pen() {
    cw.stoneRow(6, 12, 0);
    for (int row : {1, 2})
      for (int column : {-5, 12}) cw.place("stone", column, row);
  }

  Harness& h() { return cw.h(); }
  Scene& scene() { return cw.h().scene(); }
  display& d() { return cw.d(); }
  Object& character() { return cw.character(); }

  /// The block-table template of that name at `at`, in the world container and still hidden.
  Object& spawn(const std::string& templateName, Vec2 at) {
    const Template* tpl = nullptr;
    for (const Template* t : gameTemplates().blocks)
      if (t && t->name == templateName) tpl = t;
    EXPECT_NE(tpl, nullptr) << templateName;
    Object& o = scene().instantiate(*tpl, Vec3(at, tpl->z));
    o.setParent(d().blocksFolder.get(), true);
    return o;
  }
  Object& place(const std::string& templateName, int column, int row) { return cw.place(templateName, column, row); }

  /// Every object of that name not being removed.
  std::vector<Object*> named(const std::string& name) {
    std::vector<Object*> out;
    for (ObjectId id : scene().objects())
      if (Object* o = resolveObject(id); o && !o->removing() && o->name == name) out.push_back(o);
    return out;
  }
  /// The object of that name whose centre lies in cell (column, row), or nullptr.
  Object* inCell(const std::string& name, int column, int row) {
    for (Object* o : named(name))
      if (std::lround(o->position().x / kCell) == column && std::lround(o->position().y / kCell) == row) return o;
    return nullptr;
  }

  /// The plays of sound-table entry `entry` on `channel`.
  int plays(const AudioSource& channel, int entry) {
    int n = 0;
    for (const PlayedSound& p : h().audio().played())
      if (p.channel == channel.channel() && p.clip == d().soundClips.at(size_t(entry))) ++n;
    return n;
  }
  /// The plays of any clip on `channel`.
  int plays(const AudioSource& channel) {
    int n = 0;
    for (const PlayedSound& p : h().audio().played())
      if (p.channel == channel.channel()) ++n;
    return n;
  }

  /// Runs frames of `dt` until `done` or `limit` seconds of game time passed; the game time at the end.
  template <class Done>
  double runFor(double limit, Done done, float dt = 0.1f) {
    double end = Time::time() + limit;
    while (!done() && Time::time() < end) h().frames(1, dt);
    return Time::time();
  }
};

}  // namespace living_test
