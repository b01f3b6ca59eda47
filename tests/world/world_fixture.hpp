#pragma once
// A small game scene for the world's tests: a camera with the controller and the game's template tables,
// the world container, a stand-in for the player, and (unless told otherwise) the terrain generator.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/templates.hpp"
#include "engine/AudioSource.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"
#include "tests/support/harness.hpp"
#include "world/SpawnerBlock.hpp"
#include "world/world_blocks.hpp"

namespace world_test {

constexpr float kCell = world_blocks::kCell;

/// The cell a world point belongs to.
inline std::pair<int, int> cellOf(Vec2 p) { return {int(std::lround(p.x / kCell)), int(std::lround(p.y / kCell))}; }

struct World {
  explicit World(uint64_t seed = 1) : h(seed) {}

  Harness h;
  display* d = nullptr;
  SpawnerBlock* spawner = nullptr;
  Object* folder = nullptr;
  Object* hero = nullptr;  // has no body: it only stands where tests put it

  bool withSpawner = true;
  Vec2 heroAt{0, 0};
  /// Runs inside the build, after the controller, before the generator.
  std::function<void(Scene&)> extra;

  World& build() {
    const TemplateTables& tables = gameTemplates();
    h.build([this, &tables](Scene& s) {
      Object& cam = s.create("Main Camera");
      cam.setLocalPosition({0, 0, -10});
      cam.add<Camera>();
      s.setMainCamera(cam);
      d = &cam.add<display>();
      cam.add<AudioSource>();
      d->items = tables.items;
      d->blocks = tables.blocks;
      folder = &s.create("blocksFolder");
      d->blocksFolder = folder;
      hero = &s.create("stick");
      hero->setLocalPosition({heroAt.x, heroAt.y, 0});
      d->player = hero;
      if (extra) extra(s);
      if (withSpawner) spawner = &s.create("SpawnerBlock").add<SpawnerBlock>();
    });
    return *this;
  }

  Scene& scene() { return h.scene(); }

  /// The world container's children by cell: every object's name in creation order.
  std::map<std::pair<int, int>, std::vector<std::string>> cells() const {
    std::map<std::pair<int, int>, std::vector<std::string>> out;
    for (int i = 0; i < folder->childCount(); ++i) {
      Object* o = folder->child(i);
      if (o && !o->removing()) out[cellOf(o->position().xy())].push_back(o->name);
    }
    return out;
  }

  /// How many live children of the world container bear `name`.
  int count(const std::string& name) const {
    int n = 0;
    for (int i = 0; i < folder->childCount(); ++i)
      if (Object* o = folder->child(i); o && !o->removing() && o->name == name) ++n;
    return n;
  }

  /// Places block template `index` in a cell, as the generator does.
  Object* place(int index, int column, int row) { return world_blocks::place(*d, index, world_blocks::cellCentre(column, row)); }
};

}  // namespace world_test
