// The reader of saved games fed with real saves that were damaged at random: it never crashes (the
// sanitizers watch), never creates what the text does not name, and the character lives on.
// The same reader is a libFuzzer target when built with clang (tests/fuzz/).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "game/character.hpp"
#include "game/display.hpp"
#include "game/item_drops.hpp"
#include "game/saved_game.hpp"
#include "game/saved_text.hpp"
#include "tests/support/harness.hpp"

namespace {
using namespace saved_game;

constexpr int kCases = 600;
constexpr int kWholeWorldCases = 6;  // of them, damaged saves of a whole generated world

/// Fixed, so that every run damages the same way and a failure can be replayed; set
/// BLOCKSTRIP_FUZZ_SEED to explore other damage.
unsigned fuzzSeed(unsigned fallback) {
  const char* env = std::getenv("BLOCKSTRIP_FUZZ_SEED");
  return env && *env ? unsigned(std::strtoul(env, nullptr, 10)) : fallback;
}

const char kAlphabet[] = "/|-.0123456789eE%xnul +";

/// One to four random edits: a character changed, a run deleted, a run repeated, a cut, an insertion.
std::string damaged(std::string text, std::mt19937& rng, bool cut = true) {
  auto pick = [&rng](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
  int edits = 1 + int(pick(4));
  for (int e = 0; e < edits; ++e) {
    size_t at = pick(text.size() + 1);
    switch (pick(6)) {
      case 0:
        if (at < text.size()) text[at] = kAlphabet[pick(sizeof kAlphabet - 1)];
        break;
      case 1: text.erase(at, 1 + pick(12)); break;
      case 2: text.insert(at, text.substr(at, 1 + pick(40))); break;
      case 3:
        if (cut) text.resize(at);
        break;
      case 4: text.insert(at, 1, char(pick(256))); break;
      case 5: text.insert(at, std::string(1 + pick(3), kAlphabet[pick(sizeof kAlphabet - 1)])); break;
    }
  }
  return text;
}

struct Save {
  std::string world, chest0, chest1, inventory, player, drops;
};

Save readSave(const KeyValueStore& kv) {
  return {kv.getString(kWorld), kv.getString("chestInventory0"), kv.getString("chestInventory1"),
          kv.getString(kInventory), kv.getString(kPlayer), kv.getString(kDrops)};
}

void writeSave(KeyValueStore& kv, const Save& s) {
  kv.setString(kWorld, s.world);
  kv.setString("chestInventory0", s.chest0);
  kv.setString("chestInventory1", s.chest1);
  kv.setString(kInventory, s.inventory);
  kv.setString(kPlayer, s.player);
  kv.setString(kDrops, s.drops);
}

size_t worldRecords(const std::string& world) { return saved_text::split(world, '/').size(); }

struct SavedGameFuzz : ::testing::Test {
  Harness h{11};
  ~SavedGameFuzz() override { Log::setQuiet(false); }
  display* d = nullptr;
  void SetUp() override {
    h.load("Staza1");
    h.frames(1);
    d = display::main();
    Log::setQuiet(true);
  }

  Object& place(int index, Vec2 at, Object* parent = nullptr) {
    Object& o = h.scene().instantiate(*d->blocks[size_t(index)], at);
    o.setParent(parent ? parent : d->blocksFolder.get(), true);
    o.show();
    return o;
  }
  /// Loads `s` as the continue button would, and checks what came of it.
  void load(const Save& s) {
    writeSave(h.store(), s);
    d->decodeData();
    h.frames(1);  // the old world goes; the new one steps once
    if (s.world.empty()) return;  // no saved game: loading leaves the scene as it was
    ASSERT_LE(size_t(d->blocksFolder->childCount()), worldRecords(s.world)) << "created more than the text names";
    ASSERT_TRUE(d->character()->alive());
    ASSERT_LE(dropsLyingIn(h.scene()).size(), worldRecords(s.drops)) << "dropped more than the text names";
    for (int i = 0; i < d->blocksFolder->childCount(); ++i) {
      Vec3 p = d->blocksFolder->child(i)->position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << d->blocksFolder->child(i)->name;
    }
  }
};

TEST_F(SavedGameFuzz, DamagedSavesLoadWhatTheyCanAndNeverCrash) {
  // A small world with every record kind, two chests and a filled inventory.
  Object& folder = *d->blocksFolder;
  for (int i = 0; i < folder.childCount(); ++i) h.scene().remove(*folder.child(i));
  h.frames(1);
  const int kinds[] = {0, 1, 24, 3, 22, 65, 27, 18, 19, 54, 55, 62, 25, 68, 1, 9, 57, 17};
  float x = -20;
  for (int k : kinds) place(k, {x += 1.6f, 0});
  Object& tree = place(11, {8, 0});
  place(3, {8, 0}, &tree);
  place(2, {8, 1.6f}, &tree);
  d->character()->inputItemInInventory("stone", 6, false);
  d->character()->inputItemInInventory("wood", 3, false);
  createItemDrop(*d, 33, {-3.2f, 1.6f});
  spillStack(*d, 6, 40, {3.2f, 1.6f});
  d->encodeData();
  Save small = readSave(h.store());
  ASSERT_FALSE(small.chest1.empty());
  ASSERT_FALSE(small.drops.empty());

  const unsigned seed = fuzzSeed(846833895);  // this seed once put the character under the bedrock
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int n = 0; n < kCases - kWholeWorldCases; ++n) {
    SCOPED_TRACE("case " + std::to_string(n));
    Save s = small;
    switch (n % 5) {
      case 0: s.world = damaged(s.world, rng); break;
      case 1:
        s.chest0 = damaged(s.chest0, rng);
        s.drops = damaged(s.drops, rng);
        break;
      case 2: s.inventory = damaged(s.inventory, rng); break;
      case 3: s.player = damaged(s.player, rng); break;
      case 4:
        s.world = damaged(s.world, rng);
        s.chest1 = damaged(s.chest1, rng);
        s.inventory = damaged(s.inventory, rng);
        break;
    }
    load(s);
    if (HasFatalFailure()) return;
  }
}

TEST_F(SavedGameFuzz, ADamagedWholeWorldLoadsTheRest) {
  d->encodeData();
  Save whole = readSave(h.store());
  ASSERT_GT(worldRecords(whole.world), 3000u);
  const unsigned seed = fuzzSeed(20261224);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int n = 0; n < kWholeWorldCases; ++n) {
    Save s = whole;
    s.world = damaged(s.world, rng, false);
    load(s);
    if (HasFatalFailure()) return;
    // A few edits spoil a few records, never most of the world.
    EXPECT_GT(size_t(d->blocksFolder->childCount()), worldRecords(whole.world) / 2);
  }
}
}  // namespace
