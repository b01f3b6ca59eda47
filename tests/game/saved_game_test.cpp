// The saved game in the real game scene: every record kind written exactly as the format gives it,
// loaded into a fresh scene and written again the same; the chests, the inventory, the position, the
// day cycle and the health; the settings a save keeps; damaged saves that load what they can.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>

#include <string>
#include <vector>

#include "engine/log.hpp"
#include "game/day_clock.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/store.hpp"
#include "engine/store_sqlite.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "game/item_drops.hpp"
#include "game/saved_game.hpp"
#include "game/saved_text.hpp"
#include "living/chest.hpp"
#include "living/sign.hpp"
#include "player/stick.hpp"
#include "tests/engine/store_test_support.hpp"
#include "tests/support/harness.hpp"

namespace {
using namespace saved_game;

// Splits at each "/" and keeps empty parts, so "a//b" gives three records. An empty text gives
// none, not one empty record.
std::vector<std::string> records(const std::string& text) {
  std::vector<std::string> out;
  size_t from = 0;
  if (text.empty()) return out;
  for (;;) {
    size_t at = text.find('/', from);
    // The last record has no slash after it and runs to the end of the text.
    out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return out;
    from = at + 1;
  }
}

// Gives n unused slots with slashes only between them: 2 gives "null|0|0/null|0|0". Callers that
// join it to other records add the slash themselves.
std::string emptySlots(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += i ? "/null|0|0" : "null|0|0";
  return s;
}

/// The game scene with its generated world taken away, so that a test places just the objects it
/// shows; saving and loading go through the controller as the game does.
struct SavedGameTest : ::testing::Test {
  Harness h{3};
  // Points into the scene that is loaded at the moment. Each load replaces that scene, so the
  // pointer is fetched again, and references to objects placed before a load must not be used
  // after it.
  display* d = nullptr;

  void SetUp() override { openNewGame(); }

  void openNewGame() {
    h.store().setInt(kLoadGame, 0);
    h.load("Staza1");
    h.frames(1);
    d = display::main();
    ASSERT_NE(d, nullptr);
    Object& folder = *d->blocksFolder;
    for (int i = 0; i < folder.childCount(); ++i) h.scene().remove(*folder.child(i));
    h.frames(1);
    ASSERT_EQ(folder.childCount(), 0);
  }
  /// Opens the game scene again as the menu's continue button does, and waits while a large world is
  /// built behind the loading cover.
  void continueGame() {
    h.store().setInt(kLoadGame, 1);
    h.load("Staza1");
    h.frames(1);
    EXPECT_TRUE(h.framesWhileLoading());
    d = display::main();
  }

  // The index picks the block template and is also the first field of the saved record. The
  // position counts in the world even for a child: wood put at 11.2, 0 under a tree at the same
  // place is saved as "3|11.2|0".
  Object& place(int index, Vec2 at, Object* parent = nullptr) {
    const Template* tpl = d->blocks[size_t(index)];
    Object& o = h.scene().instantiate(*tpl, at);
    // Without a parent the object goes into the blocks folder, whose children are what a save
    // writes.
    o.setParent(parent ? parent : d->blocksFolder.get(), true);
    o.show();
    return o;
  }
  stick& hero() { return *d->player->get<stick>(); }
  std::string world() { return h.store().getString(kWorld); }
};

TEST_F(SavedGameTest, EveryRecordKindIsWrittenAsTheFormatGivesIt) {
  place(0, {0, -1.6f});
  chest& box = *place(1, {1.6f, 0}).get<chest>();
  // Slot 13 is the last of a chest's 14 slots, so the expected text has 13 empty records before
  // "stone|5|6", in the order name, count, index.
  box.itemName[13] = "stone";
  box.itemValue[13] = 5;
  box.itemIndex[13] = 6;
  place(24, {3.2f, 0}).get<sign>()->setText("Hi");
  // A sign without text still gets its last field, which leaves the record ending in a bar:
  // "24|4.8|0|".
  place(24, {4.8f, 0});
  // The text holds the characters that the format itself uses. They are written as %2F, %7C and
  // %25, so they cannot split the record or be mistaken for an escape.
  place(24, {6.4f, 0}).get<sign>()->setText("a/b|c%d");
  Object& built = place(3, {8, 0});
  // The last field of a wood record tells whether it can be walked through. With the trigger
  // switched off it is written as 0, while the untouched wood placed next ends in 1.
  for (Collider* c : built.getAll<Collider>()) c->setTrigger(false);
  place(3, {9.6f, 0});
  // A tree is written as its own record followed directly by its wood and leaves. Those carry only
  // index and position, without the flag that free-standing wood has.
  Object& tree = place(11, {11.2f, 0});
  place(3, {11.2f, 0}, &tree);
  place(2, {11.2f, 1.6f}, &tree);
  place(9, {12.8f, 1.6f}, &tree);  // no record: only wood and leaves belong to a tree
  Object& stairs = place(22, {12.8f, 0});
  // Mirroring is a negative x scale and is saved as the last field: -1 here and 1 for the
  // unmirrored stairs of index 65.
  stairs.setLocalScale({-1, stairs.localScale().y});
  place(65, {14.4f, 0});
  Object& bed = place(27, {16, 0});
  bed.setLocalScale({-1, 1});
  // The crops 18 and 19 and the animals 54 and 55 end in a flag. All are fresh here, so it is 0
  // for unripe and for grown.
  place(18, {17.6f, 0});
  place(19, {19.2f, 0});
  place(54, {20.8f, 3});
  place(55, {22.4f, 3});
  place(62, {-3.2f, 4.5f});
  place(25, {-6.4f, 4});
  place(68, {-8, 0});
  // It comes from the item table, not the block table, and is written with index -1 and its
  // position whatever item it is.
  Object& thrown = h.scene().instantiate(*d->items[6], Vec2{1, 2});  // a drop the character threw
  thrown.setParent(d->blocksFolder.get(), true);
  thrown.show();

  d->encodeData();
  // Records follow the order of the folder's children. A reader depends on that order to know
  // which chest, counted from 0, owns which inventory key.
  EXPECT_EQ(world(),
            "0|0|-1.6/1|1.6|0/24|3.2|0|Hi/24|4.8|0|/24|6.4|0|a%2Fb%7Cc%25d/3|8|0|0/3|9.6|0|1/"
            "11|11.2|0/3|11.2|0/2|11.2|1.6/22|12.8|0|-1/65|14.4|0|1/27|16|0|-1/18|17.6|0|0/19|19.2|0|0/"
            "54|20.8|3|0/55|22.4|3|0/62|-3.2|4.5/25|-6.4|4/68|-8|0/-1|1|2");
  EXPECT_EQ(h.store().getString("chestInventory0"), emptySlots(13) + "/stone|5|6");
  // There is one chest in this world, so a second key must not appear.
  EXPECT_FALSE(h.store().hasKey("chestInventory1"));
}

TEST_F(SavedGameTest, ALoadedWorldSavesAgainRecordForRecord) {
  place(0, {0, -1.6f});
  place(1, {1.6f, 0});
  place(24, {3.2f, 0}).get<sign>()->setText("a/b|c%d");
  place(24, {4.8f, 0});
  Object& built = place(3, {8, 0});
  for (Collider* c : built.getAll<Collider>()) c->setTrigger(false);
  place(3, {9.6f, 0});
  Object& tree = place(11, {11.2f, 0});
  place(3, {11.2f, 0}, &tree);
  place(3, {11.2f, 1.6f}, &tree);
  place(2, {11.2f, 3.2f}, &tree);
  place(22, {12.8f, 0}).setLocalScale({-1, 1});
  place(27, {16, 0});
  place(18, {17.6f, 0});
  place(54, {20.8f, 3});
  place(55, {22.4f, 3});
  place(62, {-3.2f, 4.5f});
  place(25, {-6.4f, 4});
  // A row of 300 blocks runs from x -240 to 238.4, so positions at both far ends also go through
  // writing and reading.
  for (int column = -150; column < 150; ++column) place(32, {column * 1.6f, -32.8f});
  d->encodeData();
  std::string first = world();

  // This loads a new scene, so the second save is made from objects that were rebuilt from the
  // text alone.
  continueGame();
  ASSERT_FALSE(d->blocksFolder->childCount() == 0);
  d->encodeData();
  std::vector<std::string> before = records(first), after = records(world());
  // The sizes must match before the loop, which would otherwise read past the end of the shorter
  // list.
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "record " << i;

  // The tree came back as a tree: its wood and leaves are its children, and its trunk is walk-through.
  Object* restoredTree = nullptr;
  for (int i = 0; i < d->blocksFolder->childCount(); ++i)
    if (d->blocksFolder->child(i)->name == "tree(Clone)") restoredTree = d->blocksFolder->child(i);
  ASSERT_NE(restoredTree, nullptr);
  // Two pieces of wood and one of leaves were placed under the tree. Had they been loaded as free
  // blocks, the tree would have no children.
  ASSERT_EQ(restoredTree->childCount(), 3);
  EXPECT_TRUE(restoredTree->child(0)->get<Collider>()->isTrigger());
  EXPECT_EQ(h.scene().findAny("signText")->get<TextLabel>()->text, "a/b|c%d");
}

/// How many items of item index `k` lie in the scene as drops.
int itemsLying(Harness& h, int k) {
  int n = 0;
  for (const DropRecord& drop : dropsLyingIn(h.scene()))
    if (drop.itemIndex == k) n += drop.count;
  return n;
}

TEST_F(SavedGameTest, ItemsLyingOnTheGroundComeBackWhileTheWorldTextStaysAsItWas) {
  constexpr int kDiamond = 33, kStone = 6;
  place(0, {0, -1.6f});
  Object& box = place(1, {1.6f, 0});
  chest& c = *box.get<chest>();
  c.itemName[0] = "diamond";
  c.itemValue[0] = 20;
  c.itemIndex[0] = kDiamond;
  c.OnDestroyDropItems();  // the chest is broken: its diamonds lie where it stood
  h.scene().remove(box);
  stick& s = hero();
  for (int i = 0; i < 3; ++i) s.inputItemInInventory("stone", kStone);
  d->globalItemSelected = 0;
  for (int i = 0; i < 3; ++i) s.DropItem();  // three stones thrown, each a child of the world container
  h.frames(1);
  ASSERT_EQ(itemsLying(h, kDiamond), 20);
  ASSERT_EQ(itemsLying(h, kStone), 3);

  d->encodeData();
  std::vector<std::string> saved = records(world());
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved[0], "0|0|-1.6");
  for (size_t i = 1; i < saved.size(); ++i) EXPECT_EQ(saved[i].rfind("-1|", 0), 0u) << "a thrown stone: " << saved[i];
  EXPECT_TRUE(h.store().hasKey(kDrops));

  continueGame();
  EXPECT_EQ(itemsLying(h, kDiamond), 20);
  EXPECT_EQ(itemsLying(h, kStone), 3);
  h.frames(30);  // they lie on the world, not fall through it
  for (const DropRecord& drop : dropsLyingIn(h.scene())) EXPECT_GT(drop.at.y, -40.0f);
}

TEST_F(SavedGameTest, DropRecordsThatDoNotReadAreSkippedAndPilesComeBackAsOneDrop) {
  KeyValueStore& kv = h.store();
  kv.setString(kWorld, "0|0|-1.6");
  // Readable: 2 stones and 5 more in one cell, 1 coal; unreadable: too few fields, no number, a
  // world object that is no item, a count of 0, a place far off the world.
  kv.setString(kDrops, "6|2|0|3.2/6|5|0.3|3.3/38|1|3.2|3.2/6|1|0/6|x|0|0/11|1|0|0/6|0|0|0/6|1|1e30|0");
  Log::setQuiet(true);
  continueGame();
  Log::setQuiet(false);
  std::vector<DropRecord> lying = dropsLyingIn(h.scene());
  ASSERT_EQ(lying.size(), 2u);
  EXPECT_EQ(lying[0].itemIndex, 6);
  EXPECT_EQ(lying[0].count, 7);
  EXPECT_NEAR(lying[0].at.x, 0, 0.01f);
  EXPECT_EQ(lying[1].itemIndex, 38);
  EXPECT_EQ(lying[1].count, 1);
  EXPECT_NEAR(lying[1].at.x, 3.2f, 0.01f);
}

TEST_F(SavedGameTest, AnEmptyWorldIsNoSave) {
  // Nothing in the world: an empty "save1", which the menu and the game take as no saved game; a
  // drop alone does not make one.
  createItemDrop(*d, 6, {0, 3.2f});
  d->encodeData();
  EXPECT_EQ(world(), "");
  EXPECT_FALSE(exists(h.store()));
}

struct HandWrittenCase {
  const char* name;
  const char* record;
  // The local scale expected after loading. The sign of x carries the mirroring.
  Vec2 scale;
};
// Makes the test framework print the case name instead of the bytes of the struct.
void PrintTo(const HandWrittenCase& c, std::ostream* os) { *os << c.name; }

class HandWrittenRecord : public SavedGameTest, public ::testing::WithParamInterface<HandWrittenCase> {};

// The last field means different things. For an animal 1 is young with size 6 and 0 is grown with
// size 10, while for stairs and beds it is the x scale itself.
INSTANTIATE_TEST_SUITE_P(
    Scales, HandWrittenRecord,
    ::testing::Values(HandWrittenCase{"youngPig", "55|0|0|1", {6, 6}}, HandWrittenCase{"grownPig", "55|0|0|0", {10, 10}},
                      HandWrittenCase{"youngSheep", "54|0|0|1", {6, 6}},
                      HandWrittenCase{"mirroredStairs", "22|0|0|-1", {-1, 1}},
                      HandWrittenCase{"mirroredBed", "27|0|0|-1", {-1, 1}},
                      HandWrittenCase{"stoneStairs", "65|0|0|1", {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(HandWrittenRecord, ComesBackWithItsScale) {
  // The record is put straight into the store, so this tests the reader without relying on the
  // writer.
  h.store().setString(kWorld, GetParam().record);
  continueGame();
  ASSERT_EQ(d->blocksFolder->childCount(), 1);
  Vec2 s = d->blocksFolder->child(0)->localScale();
  // An animal turns to the way of its first walk as soon as it is shown: only its size is kept.
  bool wanders = GetParam().record[0] == '5';
  // Of the records in this table only those of the animals, 54 and 55, begin with a 5. For them
  // the sign of x is dropped before comparing.
  EXPECT_FLOAT_EQ(wanders ? std::fabs(s.x) : s.x, GetParam().scale.x);
  EXPECT_FLOAT_EQ(s.y, GetParam().scale.y);
}

TEST_F(SavedGameTest, ARipeCropIsRipeAgainAtOnce) {
  // Two ripe crops and one unripe one. The third shows that the ripe picture depends on the flag
  // and is not given to each crop that is loaded.
  h.store().setString(kWorld, "18|0|0|1/19|1.6|0|1/18|3.2|0|0");
  continueGame();
  ASSERT_EQ(d->blocksFolder->childCount(), 3);
  // Loaded objects stand in the folder in the order of their records, so child i belongs to record
  // i.
  auto picture = [&](int i) { return d->blocksFolder->child(i)->get<SpriteRenderer>()->sprite.id; };
  EXPECT_EQ(picture(0), d->carrotSprite[1].id);
  EXPECT_EQ(picture(1), d->psenicaSprite[1].id);
  EXPECT_EQ(picture(2), d->carrotSprite[0].id);
}

TEST_F(SavedGameTest, RipeCropsAndYoungAnimalsKeepTheirFlagsThroughASave) {
  // Pigs appear both young and grown, and the crops both ripe and unripe, so a flag that always
  // came back the same would change the text.
  const std::string saved = "18|0|0|1/19|1.6|0|0/55|4.8|3|1/54|8|3|1/55|11.2|3|0";
  h.store().setString(kWorld, saved);
  continueGame();
  d->encodeData();
  EXPECT_EQ(world(), saved);
}

TEST_F(SavedGameTest, TheInventoryPositionDayClockAndHealthComeBack) {
  place(0, {0, -1.6f});
  stick& s = hero();
  s.inputItemInInventory("stone", 6);
  s.inputItemInInventory("stone", 6);
  s.inputItemInInventory("wood", 3);
  s.inputItemInInventory("torch", 9);
  s.minusItemInInventory("wood", 1);  // used up: an empty slot with index -1
  s.health = 63.5f;
  d->player->setPosition(Vec3(12.3f, 4.5f, 0));
  d->dayCount = 4;
  d->dan = false;
  d->weatherTime = 17.25f;
  d->zombiesCount = 3;
  d->encodeData();
  EXPECT_EQ(h.store().getString(kInventory), "stone|2|6/null|0|-1/torch|1|9/" + emptySlots(18));
  EXPECT_EQ(h.store().getString(kPlayer), "12.3|4.5");

  continueGame();
  stick& back = hero();
  EXPECT_EQ(back.inventory.itemName[0], "stone");
  EXPECT_EQ(back.inventory.itemValue[0], 2);
  EXPECT_EQ(back.inventory.itemName[2], "torch");
  EXPECT_EQ(back.inventory.itemName[1], "");
  EXPECT_FLOAT_EQ(back.health, 63.5f);
  EXPECT_FLOAT_EQ(back.healthBar->localScale().x, 0.635f);
  EXPECT_FLOAT_EQ(d->player->position().x, 12.3f);
  EXPECT_FLOAT_EQ(d->player->position().y, 4.5f);
  EXPECT_FLOAT_EQ(d->object().position().x, 12.3f);
  EXPECT_EQ(d->dayCount, 4);
  EXPECT_FALSE(d->dan);
  EXPECT_FLOAT_EQ(d->weatherTime, 17.25f);
  EXPECT_EQ(d->zombiesCount, 3);
  EXPECT_EQ(d->dayText->text, "DAY 4");
  EXPECT_EQ(d->clockText->text, day_clock::hourText(17.25f, false));
  // The slot buttons show what came back.
  Object* first = d->inventoryShortButtons[0].get();
  EXPECT_EQ(first->child(1)->get<Text>()->text, "2");
}

TEST_F(SavedGameTest, TheActionButtonsFitTheSelectedSlotThatCameBack) {
  const struct {
    const char* slot0;
    bool eat, attack;
  } cases[] = {{"stoneSword|1|58", false, true}, {"apple|3|4", true, false}, {"stone|5|6", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot0);
    // The save needs at least one block, because an empty world would count as nothing saved.
    place(0, {0, -1.6f});
    d->encodeData();
    // Replaces the inventory after encodeData(), which would have written its own over it. One
    // given slot and 20 empty ones make 21.
    h.store().setString(kInventory, std::string(c.slot0) + "/" + emptySlots(20));
    continueGame();
    h.frames(1);
    EXPECT_EQ(d->uiButtons[0]->shown(), c.eat);
    EXPECT_EQ(d->uiButtons[4]->shown(), c.attack);
  }
}

TEST_F(SavedGameTest, ASaveKeepsThePurchasesAndSettingsAndNothingElse) {
  KeyValueStore& kv = h.store();
  kv.setInt("unlocked2", 1);
  kv.setInt("globalSelected", 2);
  kv.setInt("stickColor", 3);
  kv.setInt("globalSound", 0);
  kv.setInt("globalLeftHanded", 1);
  kv.setInt("globalKeepWorld", 1);
  kv.setInt("loadGame", 1);
  kv.setString("chestInventory7", "left from an older save");
  display::globalCoins = 140;
  place(0, {0, 0});
  d->encodeData();
  EXPECT_EQ(kv.getInt("unlocked2", -1), 1);
  EXPECT_FALSE(kv.hasKey("unlocked3"));
  EXPECT_EQ(kv.getInt("globalSelected", -1), 2);
  EXPECT_EQ(kv.getInt("stickColor", -1), 3);
  EXPECT_EQ(kv.getInt("globalSound", -1), 0);
  EXPECT_EQ(kv.getInt("globalLeftHanded", -1), 1);
  EXPECT_EQ(kv.getInt("globalKeepWorld", -1), 1);
  EXPECT_EQ(kv.getInt("globalCoins", -1), 140);
  EXPECT_FALSE(kv.hasKey("loadGame"));
  EXPECT_FALSE(kv.hasKey("chestInventory7"));
  EXPECT_EQ(world(), "0|0|0");
}

TEST_F(SavedGameTest, ContinuingWithNothingSavedBuildsANewWorld) {
  h.store().setInt(kLoadGame, 1);
  // The flag asks for a saved game but there is no world text, so the game has to fall back to
  // generating one.
  h.store().deleteKey(kWorld);
  h.load("Staza1");
  h.frames(2);
  d = display::main();
  EXPECT_GT(d->blocksFolder->childCount(), 3000);
  EXPECT_TRUE(hero().live);
}

TEST_F(SavedGameTest, AWorldOfWhichNothingReadsStartsANewWorldAndLeavesTheSaveAsItWas) {
  // Loaded as it stands, such a save gives an empty world: the character falls into the kill zone,
  // and the death clears the store, the readable inventory and chests with it.
  const struct {
    const char* name;
    std::string world;
  } cases[] = {
      {"random bytes", std::string("\x01\x02garbage|zz/qq\xff", 16)},
      {"only thrown drops", "-1|0|0/-1|1.6|0"},
      {"no known block", "99|0|0/0|1e30|0/0|x|0"},
  };
  // Each record fails for its own reason. Thrown drops are not restored, 99 is no known block,
  // 1e30 lies far outside the world and "x" is no number.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyValueStore& kv = h.store();
    kv.setString(kWorld, c.world);
    kv.setString(kInventory, "coal|3|38");
    Log::setQuiet(true);
    continueGame();
    Log::setQuiet(false);
    // The last log line can be read even though logging was quiet during the load.
    EXPECT_NE(Log::lastLine().find("the saved world does not read"), std::string::npos) << Log::lastLine();
    h.frames(2);
    EXPECT_GT(d->blocksFolder->childCount(), 3000) << "a new world stands under the character";
    EXPECT_TRUE(hero().live);
    // The new world starts with an empty inventory, although the stored one reads well. The coal
    // stays in the store, as checked below.
    EXPECT_EQ(hero().inventory.itemName[0], "");
    EXPECT_EQ(kv.getString(kWorld), c.world) << "nothing was written over the saved game";
    EXPECT_EQ(kv.getString(kInventory), "coal|3|38");
  }
}

TEST_F(SavedGameTest, ALoadGameFlagThatIsNoWholeNumberIsReportedAndStartsANewWorld) {
  // A store set up by hand may hold the flag as a text or a real; the game says why nothing loaded.
  h.store().setString(kWorld, "0|0|0");
  h.store().setString(kLoadGame, "1");
  // The scene is loaded directly here, since continueGame() would overwrite the text flag with a
  // whole number.
  h.load("Staza1");
  h.frames(1);
  // Checked after a single frame, before the next one can put another line in its place.
  EXPECT_NE(Log::lastLine().find("\"loadGame\" is stored, but not as a whole number"), std::string::npos)
      << Log::lastLine();
  h.frames(1);
  d = display::main();
  EXPECT_GT(d->blocksFolder->childCount(), 3000);
}

TEST_F(SavedGameTest, RecordsOutsideTheWorldOrHugelyScaledAreSkippedOrKeptTheirSize) {
  // Dirt at 1e30, -1e30 and height 500 is dropped. Dirt at -241.6, one cell of 1.6 beyond -240,
  // stays. The three stairs are kept with the scale fields 1e30, -1 and 0.
  h.store().setString(kWorld, "0|0|0/0|1e30|0/0|0|-1e30/0|500|0/0|-241.6|3.2/22|3.2|0|1e30/22|4.8|0|-1/22|6.4|0|0");
  continueGame();
  h.frames(2);
  std::vector<float> scales;
  for (int i = 0; i < d->blocksFolder->childCount(); ++i) scales.push_back(d->blocksFolder->child(i)->localScale().x);
  // A block a cell past the edge column is kept: tree crowns there lean over the side.
  ASSERT_EQ(d->blocksFolder->childCount(), 5) << "only the two dirt blocks and the three stairs are over the world";
  // A scale field that cannot be used, here 1e30 or 0, leaves the template's own scale in place.
  // Only the -1 is taken over.
  const float own = d->blocks[22]->scale.x;
  EXPECT_EQ(scales, (std::vector<float>{d->blocks[0]->scale.x, d->blocks[0]->scale.x, own, -1, own}));
  EXPECT_TRUE(hero().live);
}

TEST_F(SavedGameTest, EveryPlaceThatPlayReachesLoads) {
  // Under a blasted bedrock the character builds its way down to the kill zone, which takes what falls
  // into it and leaves what is built: a block in the zone's top row, the deepest it can reach, a block
  // above the zone and a pig standing on it. Under the zone's floor lies nothing that play can make.
  // A stone dropped on the block above the zone lies there too.
  h.store().setString(kWorld, "6|1.6|-41.6/6|0|-40/55|0|-38.7|0/0|0|-60");
  h.store().setString(kDrops, "6|3|0.4|-38.9");
  continueGame();
  ASSERT_EQ(d->blocksFolder->childCount(), 3);
  EXPECT_EQ(d->blocksFolder->child(2)->name, "pig(Clone)");
  EXPECT_NE(Log::lastLine().find("saved game loaded: 4 objects"), std::string::npos) << Log::lastLine();
  std::vector<DropRecord> lying = dropsLyingIn(h.scene());
  ASSERT_EQ(lying.size(), 1u);
  EXPECT_EQ(lying[0].count, 3);
}

TEST_F(SavedGameTest, ASavedHealthOutOfRangeLeavesALivingCharacter) {
  const struct {
    float stored, expected;
  } cases[] = {{-5, 100}, {250, 100}, {42, 42}, {NAN, 100},
               // The drain leaves a living character as much as 0.3 under 0: it comes back at 0, the
               // least living health, to die at the next drain.
               {-0.1f, 0}, {-0.3f, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stored health " + std::to_string(c.stored));
    place(0, {0, -1.6f});
    d->encodeData();
    h.store().setFloat(kHealth, c.stored);
    continueGame();
    h.frames(2);
    EXPECT_TRUE(hero().live);
    EXPECT_NEAR(hero().health, c.expected, 0.1f);
    EXPECT_GE(hero().healthBar->localScale().x, 0.0f);
  }
}

TEST_F(SavedGameTest, ACharacterSavedAMomentBeforeDeathDiesAtTheNextDrain) {
  // A floor where the character was set down, so that nothing but the drain can end it.
  Vec2 at = d->player->position().xy();
  for (int c = -6; c <= 6; ++c) place(32, {(std::round(at.x / 1.6f) + float(c)) * 1.6f, float(d->middleVisinaSpawning) * 1.6f});
  hero().health = 0.2f - 0.3f;  // the drain took it just under 0; the next one kills
  d->encodeData();
  EXPECT_FLOAT_EQ(h.store().getFloat(kHealth, -1), 0);
  continueGame();
  EXPECT_TRUE(hero().live);
  EXPECT_FLOAT_EQ(hero().health, 0);
  EXPECT_FLOAT_EQ(hero().healthBar->localScale().x, 0);
  h.seconds(4.5f);
  EXPECT_TRUE(hero().live) << "it stands on the floor until the drain";
  h.seconds(0.7f);
  EXPECT_FALSE(hero().live);
}

TEST_F(SavedGameTest, DamagedRecordsAreSkippedAndTheRestLoads) {
  KeyValueStore& kv = h.store();
  kv.setString(kWorld,
               "0|0|0/0|1.6/6|x|0/99|0|0/-7|0|0/4|0|0/1|3.2|0/abc/24|4.8|0/6|6.4|0/1|8|0/22|9.6|0|wide");
  kv.setString("chestInventory0", emptySlots(14) + "/stone|1|6");  // one record too many
  kv.setString("chestInventory1", "stone|2|6/bad|x|6/wood|1|999/null|0|0/gold|4|31");
  kv.setString(kInventory, "coal|3|38/null|0|-1/bad|x|6/sand|2|14");  // under 21 records
  kv.setString(kPlayer, "1.5");
  continueGame();
  std::vector<std::string> names;
  for (int i = 0; i < d->blocksFolder->childCount(); ++i) names.push_back(d->blocksFolder->child(i)->name);
  EXPECT_EQ(names, (std::vector<std::string>{"dirt(Clone)", "chest(Clone)", "sign(Clone)", "stone(Clone)",
                                             "chest(Clone)", "stepenice(Clone)"}));
  chest& second = *d->blocksFolder->child(4)->get<chest>();
  EXPECT_EQ(second.itemName[0], "stone");
  EXPECT_EQ(second.itemName[1], "");
  EXPECT_EQ(second.itemName[2], "");
  EXPECT_EQ(second.itemName[4], "gold") << "a readable slot after damaged ones still loads";
  EXPECT_EQ(d->blocksFolder->child(1)->get<chest>()->itemName[13], "");
  EXPECT_EQ(hero().inventory.itemName[0], "coal");
  EXPECT_EQ(hero().inventory.itemValue[0], 3);
  EXPECT_EQ(hero().inventory.itemName[2], "");
  EXPECT_EQ(hero().inventory.itemName[3], "sand") << "a readable slot after a damaged one still loads";
  EXPECT_EQ(hero().inventory.itemValue[3], 2);
  EXPECT_TRUE(hero().live);
}

// A save that piles records into one cell (thousands of bodies in one place stall the physics for
// ever) loads a few of them there and skips the rest; what lies elsewhere loads whole.
struct PileCase {
  const char* name;
  std::string record;  // repeated in the cell of (0, 0)
};
void PrintTo(const PileCase& c, std::ostream* os) { *os << c.name; }

struct SavedPile : SavedGameTest, ::testing::WithParamInterface<PileCase> {};

TEST_P(SavedPile, LoadsAFewObjectsInTheCellAndSkipsTheRest) {
  constexpr int kPiled = 3000;
  std::string text = "0|3.2|-1.6";
  for (int i = 0; i < kPiled; ++i) text += "/" + GetParam().record;
  text += "/1|-3.2|0/0|6.4|-1.6";
  h.store().setString(kWorld, text);
  // The chest after the pile reads the slots of its own number, whatever was skipped before it.
  int chestAfter = GetParam().record[0] == '1' && GetParam().record[1] == '|' ? kPiled : 0;
  h.store().setString(kChestPrefix + std::to_string(chestAfter), "coal|4|38");
  StoreTestDir logDir;
  Log::setFile(logDir.file("log"));
  Log::setQuiet(true);
  continueGame();
  Log::setQuiet(false);
  Log::setFile("");
  EXPECT_NE(readBytes(logDir.file("log")).find("skipped: more than " + std::to_string(kMaxObjectsInOneCell) + " objects in one cell"), std::string::npos);
  int inCell = 0, all = 0;
  std::function<void(const Object&)> count = [&](const Object& o) {
    for (int i = 0; i < o.childCount(); ++i) {
      const Object& c = *o.child(i);
      ++all;
      if (Vec3 at = c.position(); std::fabs(at.x) < 0.8f && std::fabs(at.y) < 0.8f) ++inCell;
      count(c);
    }
  };
  count(*d->blocksFolder);
  EXPECT_EQ(inCell, kMaxObjectsInOneCell);
  EXPECT_EQ(all, kMaxObjectsInOneCell + 3) << "everything beside the pile loads";
  Object* after = nullptr;
  for (int i = 0; i < d->blocksFolder->childCount(); ++i)
    if (d->blocksFolder->child(i)->position().x < -3) after = d->blocksFolder->child(i);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->get<chest>()->itemName[0], "coal");
  h.frames(5);
  EXPECT_TRUE(hero().live);
}

INSTANTIATE_TEST_SUITE_P(Piles, SavedPile,
                         ::testing::Values(PileCase{"stones", "6|0|0"}, PileCase{"stonesAHairApart", "6|0.1|-0.2"},
                                           PileCase{"pigs", "55|0|0|0"}, PileCase{"chests", "1|0|0"},
                                           PileCase{"treesWithTrunks", "11|0|0/3|0|0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedGameTest, ASaveCreatesNoMoreCreaturesOrChestsThanTheBound) {
  const struct {
    const char* name;
    int index, bound;
  } cases[] = {{"chickens", 25, kMaxSavedCreatures}, {"chests", 1, kMaxSavedChests}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "0|0|-1.6";
    for (int i = 0; i < c.bound + 20; ++i) {
      // One to a cell, in rows over the world's columns.
      text += "/" + std::to_string(c.index) + "|" + saved_text::number(float(i % 250 - 125) * 1.6f) + "|" +
              saved_text::number(float(i / 250) * 1.6f + 3.2f);
    }
    h.store().setString(kWorld, text);
    Log::setQuiet(true);
    continueGame();
    Log::setQuiet(false);
    EXPECT_EQ(d->blocksFolder->childCount(), c.bound + 1);
  }
}

TEST_F(SavedGameTest, ASaveThatReadsOnlyInPartIsCopiedBesideTheStoreBeforeItCanBeWrittenOver) {
  // goodSlots has the full 14 records of a chest, so only the part that a case spoils can cause a
  // copy.
  const std::string chest = "1|3.2|0", goodSlots = "stone|2|6/" + emptySlots(13);
  const struct {
    const char* name;
    std::string world, chestSlots, inventory;
    bool copied;
  } cases[] = {
      {"whole", "0|0|0/" + chest, goodSlots, "coal|3|38", false},
      {"a world record", "0|0|0/" + chest + "/6|x|0", goodSlots, "coal|3|38", true},
      {"a chest slot", "0|0|0/" + chest, "stone|2|6/bad|x|6", "coal|3|38", true},
      {"an inventory slot", "0|0|0/" + chest, goodSlots, "coal|3|38/wood|1|999", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreTestDir dir;
    ASSERT_TRUE(dir.ok());
    // The copy is made beside the store's file, so this test needs a store on disk. Each case gets
    // its own directory, and copies from earlier cases are not counted.
    setStore(KeyValueStore::openFile(dir.file("store.sqlite3")));
    // Taken only after setStore(), because the reference has to belong to the store that was just
    // installed.
    KeyValueStore& kv = h.store();
    kv.setString(kWorld, c.world);
    kv.setString("chestInventory0", c.chestSlots);
    kv.setString(kInventory, c.inventory);
    Log::setQuiet(true);
    continueGame();
    Log::setQuiet(false);
    EXPECT_EQ(hero().inventory.itemName[0], "coal") << "what reads is loaded";
    d->encodeData();  // the player saves: what did not read is gone from the store

    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().rfind("store.sqlite3.damaged-save-", 0) == 0) copies.push_back(entry.path());
    // Stops the test on a wrong number of copies, so copies[0] below exists whenever it is read.
    ASSERT_EQ(copies.size(), c.copied ? 1u : 0u);
    if (c.copied) {
      auto copy = KeyValueStore::openFile(copies[0]);
      // The copy has to hold the texts as they were before loading, with the spoiled records still
      // in them.
      EXPECT_EQ(copy->getString(kWorld), c.world);
      EXPECT_EQ(copy->getString("chestInventory0"), c.chestSlots);
      EXPECT_EQ(copy->getString(kInventory), c.inventory);
    }
    // Puts a store in memory in place of the file before dir goes out of scope. kv must not be
    // used after this.
    setStore(KeyValueStore::openMemory());
  }
}

// Another program holding the store when CONTINUE is pressed used to lose the menu's "loadGame":
// a new world started, and its save wrote over the old one. The saved game loads, and stays.
TEST_F(SavedGameTest, AStoreHeldByAnotherProgramAtContinueStillLoadsTheSavedGame) {
  StoreTestDir dir;
  ASSERT_TRUE(dir.ok());
  setStore(KeyValueStore::openFile(dir.file("store.sqlite3")));
  place(0, {0, -1.6f});
  place(6, {1.6f, -1.6f});
  d->encodeData();
  Log::setQuiet(true);
  {
    HeldStore other(dir.file("store.sqlite3"), HeldStore::Hold::Writing);
    ASSERT_TRUE(other.held());
    continueGame();
    EXPECT_EQ(d->blocksFolder->childCount(), 2) << "the saved world, not a new one";
  }
  Log::setQuiet(false);
  h.frames(1);
  d->encodeData();
  EXPECT_EQ(KeyValueStore::openFile(dir.file("store.sqlite3"))->getString(kWorld), "0|0|-1.6/6|1.6|-1.6");
  setStore(KeyValueStore::openMemory());
}

// A store that can't be read at the start of the game scene may hold a saved game unseen: the game
// says so, and this game's save never writes over it.
TEST_F(SavedGameTest, ASavedGameThatCannotBeReadAtTheStartIsKeptForTheNextRun) {
  StoreTestDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string file = dir.file("store.sqlite3");
  setStore(KeyValueStore::openFile(file));
  place(0, {0, -1.6f});
  d->encodeData();
  h.store().setInt(kLoadGame, 1);
  // In rollback-journal mode (a file system that refuses the write-ahead log) another program's
  // write keeps every reader out.
  ASSERT_TRUE(dynamic_cast<SqliteStore&>(h.store()).execForTest("PRAGMA journal_mode=DELETE"));
  Log::setQuiet(true);
  {
    HeldStore other(file, HeldStore::Hold::Everything);
    ASSERT_TRUE(other.held());
    h.load("Staza1");
    h.frames(1);
    d = display::main();
    EXPECT_TRUE(d->blockError->shown());
    EXPECT_EQ(d->blockError->child(1)->get<Text>()->text, "Your saved game can't be read now: it is kept for next time");
    other.release();
    h.frames(1);
    d->encodeData();
  }
  Log::setQuiet(false);
  EXPECT_EQ(h.store().getString(kWorld), "0|0|-1.6") << "not written over by the new world";
  setStore(KeyValueStore::openMemory());
}

TEST_F(SavedGameTest, AStoreStandingInForItsFileTellsThePlayerThatProgressIsNotKept) {
  auto standIn = KeyValueStore::openMemory();
  dynamic_cast<SqliteStore&>(*standIn).markStandingIn();
  setStore(std::move(standIn));
  h.load("Staza1");
  h.frames(1);
  d = display::main();
  EXPECT_TRUE(d->blockError->shown());
  EXPECT_EQ(d->blockError->child(1)->get<Text>()->text, "The game's file can't be written: this game won't be saved");
  setStore(KeyValueStore::openMemory());
}

// A damaged position must never drop the character off the world or into the kill zone under it:
// such a position is refused and the character starts where the new scene set it down.
struct SavedPlace {
  const char* name;
  const char* text;
  // Whether the character is expected at the stored place or back at its start.
  bool kept;
};
void PrintTo(const SavedPlace& p, std::ostream* os) { *os << p.name; }

struct SavedPosition : SavedGameTest, ::testing::WithParamInterface<SavedPlace> {};

TEST_P(SavedPosition, IsKeptOnlyOverTheWorld) {
  place(0, {0, -1.6f});
  d->encodeData();
  // The place where the scene put the character, kept to compare with when the stored position is
  // refused.
  Vec3 setDown = d->player->position();
  // Overwrites the position that encodeData() has just saved, so the rest of the save stays valid.
  h.store().setString(kPlayer, GetParam().text);
  continueGame();
  h.frames(2);
  Vec3 at = d->player->position();
  if (GetParam().kept) {
    float x = 0, y = 0;
    std::sscanf(GetParam().text, "%f|%f", &x, &y);
    // Only x is compared. The single block stands at x 0, so a character put down at 12.3 has no
    // ground under it and its height may change.
    EXPECT_NEAR(at.x, x, 0.01f);
  } else {
    EXPECT_NEAR(at.x, setDown.x, 0.01f);
  }
  EXPECT_TRUE(hero().live);
}

// The cases lie on both sides of the limits: y -31.9 is kept but -48.01 refused, and x 200 is kept
// but 500 and -300 refused. A height of 1e30 is refused although its x is fine.
INSTANTIATE_TEST_SUITE_P(
    Places, SavedPosition,
    ::testing::Values(SavedPlace{"inTheWorld", "12.3|4.5", true}, SavedPlace{"justOverTheBedrock", "200|-31.9", true},
                      SavedPlace{"underTheBedrock", "0|-48.01", false},
                      SavedPlace{"pastTheRightSide", "500|0", false},
                      SavedPlace{"pastTheLeftSide", "-300|0", false},
                      SavedPlace{"farAboveTheWorld", "0|1e30", false}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
