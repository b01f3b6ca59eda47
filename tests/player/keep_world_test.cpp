// A death that keeps the world. Off (as a new player finds it), a death erases the saved game. On, the
// saved world stays: the character comes back at the world's start, standing free and healthy, and what
// it carried lies as drops where it last stood on solid ground (never in the kill zone, nor in lava),
// which the saved game keeps and continuing restores. The game-over panel says which rule applied.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/game_loop.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "game/item_drops.hpp"
#include "game/saved_game.hpp"
#include "menus/gameEndRule.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace {
constexpr float kCell = 1.6f;

struct Death {
  const char* name;
  bool keepWorld;
  std::function<void(Harness&, stick&)> die;
  bool standsOnLavaFirst = false;  // stands in lava as it dies: the drops go where it stood before
};
void PrintTo(const Death& c, std::ostream* os) { *os << c.name; }

void intoTheKillZone(Harness& h, stick& s) {
  s.object().setPosition(Vec2{s.object().position().x, -44});
  h.frames(3, 0.02f);
}
void struckDown(Harness& h, stick& s) {
  s.minusHealthWithBounce(150, s.object().position().xy() + Vec2{1, 0});
  h.frames(1);
}

const Death kDeaths[] = {
    {"offTheSavedGameIsErased", false, intoTheKillZone},
    {"onFallingIntoTheKillZone", true, intoTheKillZone},
    {"onStruckDown", true, struckDown},
    {"onStruckDownStandingInLava", true, struckDown, true},
};

/// The items that the drops lying in `scene` stand for, by item index.
std::map<int, int> itemsOf(const std::vector<DropRecord>& drops) {
  std::map<int, int> items;
  for (const DropRecord& drop : drops) items[drop.itemIndex] += drop.count;
  return items;
}

class KeepWorld : public ::testing::TestWithParam<Death> {};

TEST_P(KeepWorld, ADeathKeepsTheWorldOnlyWithTheSettingOnAndThenTheCharacterComesBackAtItsStart) {
  const Death& c = GetParam();
  Harness h(4);
  KeyValueStore& kv = h.store();
  if (c.keepWorld) kv.setInt(saved_game::kKeepWorld, 1);
  h.load("Staza1");
  h.frames(60);  // standing on the new world's ground
  display& d = *display::main();
  stick& s = *d.player->get<stick>();
  // Away from the start, where the character comes back (and would pick its things up again at once).
  s.object().setPosition(Vec2{16 * kCell, 40});
  h.frames(5);  // off the ground it stood on
  for (int i = 0; i < 600 && !s.onGround(); ++i) h.frames(1);
  h.frames(10);
  ASSERT_TRUE(s.onGround());
  for (int i = 0; i < 5; ++i) s.inputItemInInventory("stone", catalogue::id::kStone);
  for (int i = 0; i < 12; ++i) s.inputItemInInventory("wood", catalogue::id::kWood);
  Vec2 stood = s.object().position().xy();
  if (c.standsOnLavaFirst) {
    // A lava block to stand in, in the air beside the character: the last solid ground was before it.
    const Template* lava = d.blockTemplate(catalogue::id::kLava);
    Object& pool = h.scene().instantiate(*lava, Vec3(stood + Vec2{6 * kCell, 0}, lava->z));
    pool.setParent(d.blocksFolder.get(), true);
    pool.show();
    s.object().setPosition(stood + Vec2{6 * kCell, kCell / 2 + 1.5f});
    h.frames(2);
  }
  int worldBefore = d.blocksFolder->childCount();

  c.die(h, s);
  ASSERT_FALSE(s.live);
  ASSERT_TRUE(d.gameEndUI->shown());
  h.frames(30);  // the drops fall about the dead character, which takes none of them back
  if (c.keepWorld) {
    EXPECT_EQ(itemsOf(dropsLyingIn(h.scene()))[catalogue::id::kWood], 12);
    for (int slot = 0; slot < Inventory::kSlots; ++slot) EXPECT_EQ(s.inventory.itemValue[size_t(slot)], 0);
  }
  const gameEndRule& rule = *d.gameEndUI->get<gameEndRule>();
  EXPECT_EQ(rule.worldKept, c.keepWorld);
  EXPECT_EQ(rule.text->text, c.keepWorld ? gameEndRule::kWorldKept : gameEndRule::kWorldGone);
  EXPECT_EQ(rule.playOn->shown(), c.keepWorld);
  EXPECT_EQ(kv.getInt(saved_game::kKeepWorld, -1), c.keepWorld ? 1 : -1) << "the setting outlives the death";

  if (!c.keepWorld) {
    EXPECT_FALSE(saved_game::exists(kv)) << "the saved game is erased, as ever";
    EXPECT_FALSE(kv.hasKey(saved_game::kDrops));
    return;
  }

  // The store: the world as it was, the character at the start and healthy, its things on the ground.
  ASSERT_TRUE(saved_game::exists(kv));
  EXPECT_FLOAT_EQ(kv.getFloat(saved_game::kHealth, 0), 100);
  EXPECT_EQ(kv.getString(saved_game::kInventory).find("stone"), std::string::npos);
  EXPECT_EQ(kv.getString(saved_game::kInventory).find("wood"), std::string::npos);
  ASSERT_TRUE(kv.hasKey(saved_game::kDrops));
  std::vector<DropRecord> saved = saved_game::decodeDrops(kv.getString(saved_game::kDrops));
  std::map<int, int> savedItems = itemsOf(saved);
  for (const DropRecord& drop : saved) {
    EXPECT_NEAR(drop.at.x, stood.x, 2 * kCell) << "where it last stood on solid ground";
    EXPECT_GT(drop.at.y, stood.y - 2 * kCell) << "not in the kill zone";
  }
  EXPECT_EQ(savedItems[catalogue::id::kStone], 5);
  EXPECT_EQ(savedItems[catalogue::id::kWood], 12);

  // Continuing: the kept world with the drops, the character at the start column, standing, healthy.
  kv.setInt(saved_game::kLoadGame, 1);
  h.load("Staza1");
  h.frames(90);
  display& again = *display::main();
  stick& back = *again.player->get<stick>();
  EXPECT_TRUE(back.live);
  EXPECT_FLOAT_EQ(back.health, 100);
  EXPECT_NEAR(back.object().position().x, 0, kCell / 2) << "the world's start column";
  EXPECT_TRUE(back.onGround()) << "standing free";
  for (int slot = 0; slot < Inventory::kSlots; ++slot) EXPECT_EQ(back.inventory.itemValue[size_t(slot)], 0);
  EXPECT_GE(again.blocksFolder->childCount(), worldBefore - 4) << "the same world";
  std::vector<DropRecord> lying = dropsLyingIn(h.scene());
  EXPECT_EQ(itemsOf(lying)[catalogue::id::kStone], 5);
  EXPECT_EQ(itemsOf(lying)[catalogue::id::kWood], 12);
  for (const DropRecord& drop : lying) EXPECT_NEAR(drop.at.x, stood.x, 3 * kCell);
}

INSTANTIATE_TEST_SUITE_P(Player, KeepWorld, ::testing::ValuesIn(kDeaths),
                         [](const ::testing::TestParamInfo<Death>& i) { return std::string(i.param.name); });

TEST(KeepWorld, TheGameOverButtonPlaysOnInTheKeptWorld) {
  Harness h(4);
  h.store().setInt(saved_game::kKeepWorld, 1);
  h.load("Staza1");
  h.frames(60);
  stick& s = *display::main()->player->get<stick>();
  struckDown(h, s);
  h.frames(2);
  h.tap("playOnButton");
  h.frames(3);
  ASSERT_EQ(SceneManager::activeName(), "Staza1");
  stick& back = *display::main()->player->get<stick>();
  EXPECT_TRUE(back.live);
  EXPECT_FLOAT_EQ(back.health, 100);
  EXPECT_NEAR(back.object().position().x, 0, kCell / 2);
}
}  // namespace
