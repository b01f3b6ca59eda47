// The chest's slots and their spill, and the sign's text through the on-screen keyboard.
#include <gtest/gtest.h>

#include "engine/keyboard.hpp"
#include "engine/log.hpp"
#include "engine/store.hpp"
#include "game/item_drops.hpp"
#include "game/saved_game.hpp"
#include "tests/editing/world_edit_fixture.hpp"

using namespace world_edit_test;

namespace {

// ---- chest ----------------------------------------------------------------------------------------

void put(chest& c, int slot, const std::string& name, int count, int index) {
  // Writes the slot's three parallel arrays directly. They must stay in step: the count says how
  // many items spill and the index picks the drop's template.
  c.itemName[size_t(slot)] = name;
  c.itemValue[size_t(slot)] = count;
  c.itemIndex[size_t(slot)] = index;
}

void expectAllEmpty(const chest& c) {
  for (int i = 0; i < ChestSlots::kSlots; ++i) {
    // The raw count and index are checked besides empty(), so a slot that only looks empty but
    // keeps old numbers is caught too.
    EXPECT_TRUE(c.empty(i)) << "slot " << i;
    EXPECT_EQ(c.itemValue[size_t(i)], 0) << "slot " << i;
    EXPECT_EQ(c.itemIndex[size_t(i)], 0) << "slot " << i;
  }
}

TEST(Chest, SpillsOneDropPerItemInSlotOrderAndEmpties) {
  EditWorld w;
  w.build();
  Object& box = w.block(1, 2, 1);
  chest& c = *box.get<chest>();
  put(c, 0, "stone", 3, 6);
  put(c, 5, "wood", 2, 3);
  // New objects join the end of the scene's list, so everything from this position on was made by
  // the spill, in the order of its making.
  size_t before = w.h.scene().objects().size();
  c.OnDestroyDropItems();

  std::vector<std::string> made;
  const auto& objects = w.h.scene().objects();
  for (size_t i = before; i < objects.size(); ++i) {
    Object* o = resolveObject(objects[i]);
    made.push_back(o->name);
    EXPECT_EQ(o->parent(), nullptr) << "drops lie outside the world container";
    EXPECT_TRUE(o->shown());
    EXPECT_NEAR(o->position().x, box.position().x, 1e-4f);
    EXPECT_NEAR(o->position().y, box.position().y, 1e-4f);
    // The drops get no push: they start exactly at the chest and only fall from there.
    EXPECT_EQ(o->get<RigidBody>()->pendingForce, (Vec2{0, 0}));
  }
  // Slot 0 gives three stones, the empty slots 1 to 4 give nothing, then slot 5 gives two pieces
  // of wood.
  EXPECT_EQ(made, (std::vector<std::string>{"stoneItem(Clone)", "stoneItem(Clone)", "stoneItem(Clone)",
                                            "woodItem(Clone)", "woodItem(Clone)"}));
  expectAllEmpty(c);
  c.OnDestroyDropItems();
  EXPECT_EQ(w.h.scene().objects().size(), before + 5) << "a second spill has nothing left";
}

// One drop per stored item froze the game for a chest of a few thousand: a slot spills at most a few
// drops, the last one counting for the rest, and nothing stored is lost.
TEST(Chest, ALargeSlotSpillsAFewDropsThatCountForEveryItem) {
  EditWorld w;
  w.build();
  chest& c = *w.block(1, 2, 1).get<chest>();
  put(c, 0, "stone", 2000, 6);
  // Eight must not exceed kMaxDropsPerStack, or this slot would be bundled as well and the check
  // for one drop per item would fail.
  put(c, 1, "wood", 8, 3);
  c.OnDestroyDropItems();
  auto stones = w.drops(6), woods = w.drops(3);
  EXPECT_EQ(stones.size(), size_t(kMaxDropsPerStack));
  int total = 0;
  for (Object* o : stones) total += itemsIn(*o);
  EXPECT_EQ(total, 2000);
  // The drops before the last count one item each, so the last one carries the whole remainder.
  // Together with the sum above, this fixes how the 2000 are shared out.
  EXPECT_EQ(itemsIn(*stones.back()), 2000 - (kMaxDropsPerStack - 1));
  EXPECT_EQ(woods.size(), 8u) << "a slot that fits spills one drop per item";
  for (Object* o : woods) EXPECT_EQ(itemsIn(*o), 1);
  expectAllEmpty(c);
}

TEST(Chest, ASlotWithoutADropTemplateIsStillEmptied) {
  EditWorld w;
  w.build();
  chest& c = *w.block(1, 0, 0).get<chest>();
  put(c, 2, "mystery", 2, 99);
  // The missing template is reported in the log, which is expected here. Quiet mode keeps it off
  // the output while lastLine() still holds it, and it is switched back because the setting would
  // outlast this test.
  Log::setQuiet(true);
  c.OnDestroyDropItems();
  Log::setQuiet(false);
  EXPECT_NE(Log::lastLine().find("99"), std::string::npos);
  expectAllEmpty(c);
}

TEST(Chest, ResetGivesFourteenEmptySlots) {
  EditWorld w;
  w.build();
  chest& c = *w.block(1, 0, 0).get<chest>();
  // Fills every slot with a different count, 1 to 14, so a slot that the reset skipped is named by
  // the failing check.
  for (int i = 0; i < ChestSlots::kSlots; ++i) put(c, i, "wood", i + 1, 3);
  c.resetItems();
  expectAllEmpty(c);
}

TEST(Chest, HoldsFourteenSlotsOnePerButtonOfTheChestPanel) {
  // The chest panel's buttons, the saved game's chest records and the chest's own slots agree.
  Harness h;
  h.load("Staza1");
  Object& panel = h.get("ChestInventory");
  int buttons = 0;
  // rfind with position 0 matches only at the start of the name, so other children of the panel
  // are not counted. The comparison adds 1 or 0.
  for (int i = 0; i < panel.childCount(); ++i) buttons += panel.child(i)->name.rfind("chestButton", 0) == 0;
  EXPECT_EQ(buttons, 14);
  EXPECT_EQ(ChestSlots::kSlots, buttons);
  EXPECT_EQ(saved_game::kChestSlots, ChestSlots::kSlots);
}

TEST(Chest, TheFirstChestOfANewGameMarksTheController) {
  for (bool saved : {false, true}) {
    EditWorld w;
    w.build();
    // The save has to be there before the chest is placed, since the mark is decided when the
    // chest is created. With a saved world the flag stays false.
    if (saved) store().setString("save1", "0/1/2|");
    w.block(1, 0, 0);
    EXPECT_EQ(w.d->createdChestStuff, !saved) << (saved ? "with" : "without") << " a saved world";
  }
}

// ---- sign -----------------------------------------------------------------------------------------

Object& placeSign(EditWorld& w) {
  // The stone block at row 0 carries the sign, which the touch then builds in the cell above. Two
  // signs are held, so a test can place a second one without filling the hand again.
  w.block(6, 0, 0);
  w.hold(24, 2);
  w.touch({0, 1.6f});
  auto signs = w.named("sign(Clone)");
  EXPECT_FALSE(signs.empty());
  return *signs.back();
}

// Relies on the label sitting on the sign's first child, which the last test of this file checks
// for both ways of making a sign.
std::string labelOf(Object& s) { return s.child(0)->get<TextLabel>()->text; }

TEST(Sign, TakesTheTypedTextWhenDone) {
  EditWorld w;
  w.build();
  Object& s = placeSign(w);
  TextKeyboard::type("Home");
  w.h.frames(2);
  EXPECT_EQ(s.get<sign>()->text, "") << "nothing is taken while the keyboard is open";
  TextKeyboard::finish(true);
  // The sign looks at the keyboard once a frame, so the finished text arrives only with the next
  // frame.
  w.h.frames(1);
  EXPECT_EQ(s.get<sign>()->text, "Home");
  EXPECT_EQ(labelOf(s), "Home");
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Hidden);
  EXPECT_FALSE(s.get<sign>()->keyboardOpen());
}

TEST(Sign, ShowsWhatTheKeyboardHeldWhenCancelled) {
  // Cancelling does not bring back an older text: what stood in the keyboard is taken as it is.
  // The empty case shows that this holds for nothing typed as well.
  for (const char* typed : {"Farm", ""}) {
    SCOPED_TRACE(std::string("typed \"") + typed + "\"");
    EditWorld w;
    w.build();
    Object& s = placeSign(w);
    TextKeyboard::type(typed);
    TextKeyboard::finish(false);
    w.h.frames(1);
    EXPECT_EQ(s.get<sign>()->text, typed);
    EXPECT_EQ(labelOf(s), typed);
    EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Hidden);
    EXPECT_FALSE(s.get<sign>()->keyboardOpen());
  }
}

TEST(Sign, TextStopsAtTwentyCharacters) {
  EditWorld w;
  w.build();
  Object& s = placeSign(w);
  TextKeyboard::type("abcdefghijklmnopqrstuvwxyz");
  TextKeyboard::finish(true);
  w.h.frames(1);
  // Of the 26 letters typed, the first 20 stay, a to t; the rest is cut off.
  EXPECT_EQ(s.get<sign>()->text, "abcdefghijklmnopqrst");
}

TEST(Sign, ALaterSignTakesTheKeyboardOver) {
  EditWorld w;
  w.build();
  Object& first = placeSign(w);
  // The second sign needs its own support one column to the left. Placing it while the first is
  // still being typed is what moves the keyboard over.
  w.block(6, -1, 0);
  w.touch({-1.6f, 1.6f});
  auto signs = w.named("sign(Clone)");
  ASSERT_EQ(signs.size(), 2u);
  Object& second = *signs[1];
  TextKeyboard::type("Second");
  TextKeyboard::finish(true);
  w.h.frames(1);
  // The first sign lets go without taking a text. If it still listened, both signs would receive
  // what is typed for the second.
  EXPECT_EQ(first.get<sign>()->text, "");
  EXPECT_FALSE(first.get<sign>()->keyboardOpen());
  EXPECT_EQ(second.get<sign>()->text, "Second");
}

TEST(Sign, MinedWhileTypingClosesTheKeyboard) {
  EditWorld w;
  w.build();
  placeSign(w);
  ASSERT_TRUE(TextKeyboard::visible());
  // The same touch that built the sign now mines it, as its cell is taken. The keyboard must close
  // with it, or it would stay open with no sign to receive the text.
  w.touch({0, 1.6f});
  EXPECT_EQ(w.count("sign(Clone)"), 0);
  EXPECT_FALSE(TextKeyboard::visible());
}

TEST(Sign, TheBehaviourBringsItsLabel) {
  EditWorld w;
  w.build();
  Scene& sc = w.h.scene();
  Object& bare = sc.create("bareSign");
  addSignBehaviour(bare);
  ASSERT_EQ(bare.childCount(), 1);
  EXPECT_NE(bare.child(0)->get<TextLabel>(), nullptr);

  Object& withChild = sc.create("signWithPicture");
  sc.create("picture", &withChild);
  addSignBehaviour(withChild);
  // An existing child gets the label instead of a second child being added, so child 0 is the
  // label's place in both cases.
  ASSERT_EQ(withChild.childCount(), 1);
  EXPECT_NE(withChild.child(0)->get<TextLabel>(), nullptr);
  withChild.get<sign>()->setText("Hi");
  EXPECT_EQ(labelOf(withChild), "Hi");
}

}  // namespace
