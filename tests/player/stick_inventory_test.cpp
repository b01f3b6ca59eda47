// The inventory operations and the slot buttons that show them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/player/player_fixture.hpp"

using namespace player_test;

namespace {

// The fixture's `display::items` holds templates at just these three indices, so a slot given one
// of them has a drop picture to show; other indices in these tests are bare numbers.
constexpr int kWood = 3, kStone = 6, kApple = 4;  // item indices
const char* const kFull = "You don't have free space in inventory!";

struct Slot {
  // One inventory slot as set up or expected. A slot that was emptied has name "", count 0 and
  // index -1, while one that was never used still has index 0.
  int slot;
  const char* name;
  int count, index;
};

// Writes the three arrays directly instead of going through `inputItemInInventory`, so a test can
// set up states that adding would not give, such as an index that doesn't belong to the name. The
// redraw is needed because `expectSlot` also reads the slot button.
void fill(World& w, std::initializer_list<Slot> slots) {
  for (const Slot& s : slots) {
    w.s->inventory.itemName[size_t(s.slot)] = s.name;
    w.s->inventory.itemValue[size_t(s.slot)] = s.count;
    w.s->inventory.itemIndex[size_t(s.slot)] = s.index;
    w.s->redrawSlot(s.slot);
  }
}

// Checks the stored arrays and the button together, so a change that forgets to redraw fails too.
// The icon is compared only for an empty slot, since filled ones may carry indices without a
// template, such as 40 or 99.
void expectSlot(World& w, int slot, const std::string& name, int count, int index) {
  SCOPED_TRACE("slot " + std::to_string(slot));
  EXPECT_EQ(w.s->inventory.itemName[size_t(slot)], name);
  EXPECT_EQ(w.s->inventory.itemValue[size_t(slot)], count);
  EXPECT_EQ(w.s->inventory.itemIndex[size_t(slot)], index);
  if (name.empty()) {
    EXPECT_EQ(w.slotIcon(slot), w.d->blankTrans);
    EXPECT_EQ(w.slotText(slot), "");
  } else {
    EXPECT_EQ(w.slotText(slot), std::to_string(count));
  }
}

struct AddCase {
  const char* name;
  std::vector<Slot> before;
  const char* item;
  int index;
  bool added;
  Slot expected;  // the slot that took it (or the one that shows it is unchanged)
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class InventoryAddItem : public ::testing::TestWithParam<AddCase> {};

// Adding looks for the same name in the whole inventory before it takes a free slot: with stone in
// slot 15 and slot 0 empty, the new stone makes slot 15 hold 5.
TEST_P(InventoryAddItem, StacksByNameThenFirstFreeSlot) {
  const AddCase& c = GetParam();
  World w;
  w.build();
  // `fill` takes an initializer list, which a vector doesn't convert to, so the slots go in one by
  // one.
  for (const Slot& s : c.before) fill(w, {s});
  EXPECT_EQ(w.s->inputItemInInventory(c.item, c.index, true), c.added);
  expectSlot(w, c.expected.slot, c.expected.name, c.expected.count, c.expected.index);
}

// Every slot is taken by a different name. Slot 7 has the index of stone but the name "a7", so
// adding stone must be refused: the name decides a stack, not the index.
std::vector<Slot> fullInventory() {
  std::vector<Slot> all;
  static const char* names[21] = {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10",
                                  "a11", "a12", "a13", "a14", "a15", "a16", "a17", "a18", "a19", "a20"};
  for (int i = 0; i < 21; ++i) all.push_back({i, names[i], 1, i == 7 ? kStone : 40});
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Inventory, InventoryAddItem,
    ::testing::Values(
        AddCase{"intoEmptyInventory", {}, "wood", kWood, true, {0, "wood", 1, kWood}},
        AddCase{"stacksInSlot15NotSlot0", {{15, "stone", 4, kStone}}, "stone", kStone, true, {15, "stone", 5, kStone}},
        AddCase{"stackKeepsItsIndex", {{2, "stone", 1, 99}}, "stone", kStone, true, {2, "stone", 2, 99}},
        AddCase{"firstFreeAfterFilled", {{0, "wood", 1, kWood}, {2, "apple", 1, kApple}}, "stone", kStone, true,
                {1, "stone", 1, kStone}},
        AddCase{"noStackLimit", {{3, "wood", 500, kWood}}, "wood", kWood, true, {3, "wood", 501, kWood}},
        AddCase{"fullEvenWithTheSameIndex", fullInventory(), "stone", kStone, false, {7, "a7", 1, kStone}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pickup obeys the sound setting like every sound (feel_test.cpp hears it silent with the sound off).
TEST(PlayerInventory, NewItemShowsTheDropIconAndPlaysThePickup) {
  World w;
  w.build();
  ASSERT_TRUE(w.s->inputItemInInventory("stone", kStone, true));
  EXPECT_EQ(w.slotIcon(0), SpriteSheet::global().find("item/stone"));
  EXPECT_EQ(w.slotText(0), "1");
  EXPECT_EQ(w.plays(1, 12), 1);

  ASSERT_TRUE(w.s->inputItemInInventory("stone", kStone));  // the crafting form: silent
  EXPECT_EQ(w.slotText(0), "2");
  // `plays` counts from the start of the world, so a total that is still 1 means that the second
  // add made no sound.
  EXPECT_EQ(w.plays(1, 12), 1);
  EXPECT_EQ(w.plays(0, 12), 0);
}

TEST(PlayerInventory, FullInventoryMessageOnlyWhileThePopupIsHidden) {
  World w;
  w.build();
  for (const Slot& s : fullInventory()) fill(w, {s});
  // Empties the record of sounds, so that the count below covers the refused add alone.
  w.h.audio().clearPlayed();

  EXPECT_FALSE(w.s->inputItemInInventory("wood", kWood, true));
  EXPECT_TRUE(w.d->blockError->shown());
  EXPECT_EQ(w.popupText(), kFull);
  EXPECT_EQ(w.plays(1, 12), 0) << "nothing added, nothing heard";

  // A message showing is never replaced halfway.
  w.d->blockError->child(1)->get<Text>()->text = "another message";
  // No frame has run since the popup opened, so it is still showing and the marker text must
  // survive this second refusal.
  EXPECT_FALSE(w.s->inputItemInInventory("wood", kWood, true));
  EXPECT_EQ(w.popupText(), "another message");
  for (int i = 0; i < 21; ++i) EXPECT_EQ(w.s->inventory.itemValue[size_t(i)], 1);
}

TEST(PlayerInventory, EmptyNameIsRefused) {
  World w;
  w.build();
  // Free slots hold the empty name too, so a plain search by name would match slot 0. The index
  // checked below is 0, not -1: the slot was never touched.
  EXPECT_FALSE(w.s->inputItemInInventory("", kWood, true));
  expectSlot(w, 0, "", 0, 0);
}

// `after` lists the slots to check; a slot left out of it is not looked at.
struct TakeCase {
  const char* name;
  std::vector<Slot> before;
  const char* item;
  int size;
  std::vector<Slot> after;
};
void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }

class InventoryTakeNamed : public ::testing::TestWithParam<TakeCase> {};

// Taking 5 wood from slots holding 3, 4 and 2 empties the first, leaves 2 in the second and never
// reaches the third.
TEST_P(InventoryTakeNamed, SpreadOverSlotsInOrder) {
  const TakeCase& c = GetParam();
  World w;
  w.build();
  for (const Slot& s : c.before) fill(w, {s});
  w.s->minusItemInInventory(c.item, c.size);
  for (const Slot& s : c.after) expectSlot(w, s.slot, s.name, s.count, s.index);
}

// Asking for more than is held is no error: 9 wood from a stack of 2 takes those 2 and leaves the
// stone alone.
INSTANTIATE_TEST_SUITE_P(
    Inventory, InventoryTakeNamed,
    ::testing::Values(
        TakeCase{"fiveFromThreeFourTwo",
                 {{1, "wood", 3, kWood}, {4, "wood", 4, kWood}, {9, "wood", 2, kWood}},
                 "wood",
                 5,
                 {{1, "", 0, -1}, {4, "wood", 2, kWood}, {9, "wood", 2, kWood}}},
        TakeCase{"otherKindsUntouched",
                 {{0, "stone", 5, kStone}, {1, "wood", 5, kWood}},
                 "wood",
                 2,
                 {{0, "stone", 5, kStone}, {1, "wood", 3, kWood}}},
        TakeCase{"exactlyAllEmptiesBoth",
                 {{0, "wood", 2, kWood}, {1, "wood", 2, kWood}},
                 "wood",
                 4,
                 {{0, "", 0, -1}, {1, "", 0, -1}}},
        TakeCase{"moreThanHeldTakesAll",
                 {{5, "wood", 2, kWood}, {6, "stone", 1, kStone}},
                 "wood",
                 9,
                 {{5, "", 0, -1}, {6, "stone", 1, kStone}}},
        TakeCase{"zeroTakesNothing", {{0, "wood", 2, kWood}}, "wood", 0, {{0, "wood", 2, kWood}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TakeSelectedCase {
  const char* name;
  Slot before;
  Slot after;
};
void PrintTo(const TakeSelectedCase& c, std::ostream* os) { *os << c.name; }

class InventoryTakeSelected : public ::testing::TestWithParam<TakeSelectedCase> {};

TEST_P(InventoryTakeSelected, OneFromTheSelectedSlot) {
  const TakeSelectedCase& c = GetParam();
  World w;
  w.build();
  // An empty name leaves the slot as the world built it, with index 0. The `emptyStaysEmpty` case
  // then expects -1, because taking from an empty slot still resets its index.
  if (c.before.name[0]) fill(w, {c.before});
  w.d->globalItemSelected = c.before.slot;
  w.s->minusItemInInventory();
  expectSlot(w, c.after.slot, c.after.name, c.after.count, c.after.index);
}

INSTANTIATE_TEST_SUITE_P(Inventory, InventoryTakeSelected,
                         ::testing::Values(TakeSelectedCase{"fromThree", {4, "wood", 3, kWood}, {4, "wood", 2, kWood}},
                                           TakeSelectedCase{"lastOneEmpties", {0, "stone", 1, kStone}, {0, "", 0, -1}},
                                           TakeSelectedCase{"emptyStaysEmpty", {6, "", 0, 0}, {6, "", 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerInventory, EveryChangeUpdatesTheActionButtons) {
  World w;
  w.build();
  Object& eat = *w.d->uiButtons.at(0).get();
  // Slot 0 is the first free one, so the apple lands in the selected slot, the one the action
  // buttons follow.
  w.d->globalItemSelected = 0;
  ASSERT_TRUE(w.s->inputItemInInventory("apple", kApple, true));
  EXPECT_TRUE(eat.shownSelf()) << "food selected: the eat button shows";
  w.s->minusItemInInventory();
  EXPECT_FALSE(eat.shownSelf());
  ASSERT_TRUE(w.s->inputItemInInventory("apple", kApple));
  // The overload that takes by name must refresh the buttons as well, not just the one for the
  // selected slot.
  w.s->minusItemInInventory("apple", 1);
  EXPECT_FALSE(eat.shownSelf());
}

struct ThrowCase {
  const char* name;
  float stickX;  // pushes the character to face this way
  // Offset of the drop from the character, and the drop's sideways speed; both change sign with
  // the facing.
  float dx, vx;
};
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class InventoryThrow : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(InventoryThrow, OneUnitInFrontUnderTheWorldContainer) {
  const ThrowCase& c = GetParam();
  World w;
  w.build();
  w.h.joystick({c.stickX, 0});
  w.h.frames(1);
  // The stick is released before the throw, so the direction must come from the way the character
  // still faces, not from the current input.
  w.h.joystick({0, 0});
  w.h.frames(1);
  fill(w, {{2, "stone", 2, kStone}});
  w.d->globalItemSelected = 2;
  Vec3 at = w.character->position();

  w.s->DropItem();
  // Looked up before another frame runs, so the position and velocity are exactly those the throw
  // gave, with no gravity or movement added.
  Object* drop = w.h.find("stoneItem(Clone)");
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(drop->shown());
  EXPECT_EQ(drop->parent(), w.d->blocksFolder.get());
  EXPECT_FLOAT_EQ(drop->position().x, at.x + c.dx);
  EXPECT_FLOAT_EQ(drop->position().y, at.y);
  EXPECT_FLOAT_EQ(drop->get<RigidBody>()->velocity().x, c.vx);
  EXPECT_FLOAT_EQ(drop->get<RigidBody>()->velocity().y, -10);
  expectSlot(w, 2, "stone", 1, kStone);

  w.s->DropItem();
  expectSlot(w, 2, "", 0, -1);
  w.s->DropItem();  // nothing left: nothing thrown
  w.h.frames(1);
  // Counts by name among the container's direct children. Three calls with two stones must leave
  // two drops, so the call on the emptied slot made none.
  int drops = 0;
  for (int i = 0; i < w.d->blocksFolder->childCount(); ++i)
    drops += w.d->blocksFolder->child(i)->name == "stoneItem(Clone)";
  EXPECT_EQ(drops, 2);
}

INSTANTIATE_TEST_SUITE_P(Inventory, InventoryThrow,
                         ::testing::Values(ThrowCase{"facingRight", 1, 1, 5}, ThrowCase{"facingLeft", -1, -1, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The searched text pins the key names and the first entries: wood in slot 0 with count 1 and
// index 3, then an unused slot with "", 0 and 0.
TEST(PlayerInventory, DumpShowsTheThreeArrays) {
  World w;
  w.build();
  w.s->inputItemInInventory("wood", kWood);
  Fields f;
  w.s->fields(f);
  std::string json = f.json();
  EXPECT_NE(json.find("\"inventory\":{\"itemName\":[\"wood\",\"\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"itemValue\":[1,0"), std::string::npos);
  EXPECT_NE(json.find("\"itemIndex\":[3,0"), std::string::npos);
}

}  // namespace
