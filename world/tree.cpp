#include "world/tree.hpp"

#include "engine/fields.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "world/tree_builder.hpp"
#include "world/world_blocks.hpp"

namespace {
constexpr float kShortestWait = 80, kLongestWait = 150;
}

void tree::fields(Fields& f) const { f.add("desertTree", desertTree); }

void tree::created() { startRoutine(growth()); }

Routine tree::growth() {
  // The routine belongs to this object: it ends unresumed when the sapling is removed.
  for (;;) {
    co_await wait(Random::realNumber(kShortestWait, kLongestWait));
    if (tryToGrow()) co_return;
  }
}

bool tree::tryToGrow() {
  display* d = display::main();
  if (!d) return false;
  Scene& scene = object().scene();
  const Vec2 base = object().position().xy();
  const float cell = grid::kCell;
  if (!desertTree) {
    if (!world_blocks::cellFree(scene, base + Vec2(0, cell))) return false;
    tree_builder::buildOrdinary(*d, base);
  } else {
    // A new lean each try; only the cell above and the top of the lean are tested.
    int lean = tree_builder::drawLean();
    if (!world_blocks::cellFree(scene, base + Vec2(0, cell)) ||
        !world_blocks::cellFree(scene, base + Vec2(float(lean) * cell, 2 * cell)))
      return false;
    tree_builder::buildDesert(*d, base, lean);
  }
  scene.remove(object());
  return true;
}
