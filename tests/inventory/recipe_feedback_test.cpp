// What crafting tells the player: the name of the recipe held or pointed at, the reason a craft is
// refused, and the sound and the lit slot of a craft that goes through.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "game/catalogue.hpp"
#include "game/recipes.hpp"
#include "inventory/craftInventoryUI.hpp"
#include "inventory/recipeNameLine.hpp"
#include "inventory/slotFlash.hpp"
#include "tests/inventory/inventory_fixture.hpp"

using namespace inventory_test;

namespace {

// Opens the table's list or the character's own grid, touches recipes as a player would, and reads
// back the name line, the message, the played effects and the lit slots. Tests with several cases
// go through arrange(), which sets the slots, opens the list and then forgets the sounds so far.
// Holding a recipe and sliding away shows its name without crafting, while a tap tries the craft.
// The fixture turns the sound on for every test, and the test of silence turns it off again for
// itself.
struct RecipeFeedback : Crafting {
  void SetUp() override {
    Crafting::SetUp();
    d->globalSound = true;
  }
  /// The line of the open list's panel that names recipes.
  Text& nameLine(Object& panel) {
    // Only direct children are searched, and the child that carries the recipeNameLine must carry
    // the Text as well.
    for (int i = 0; i < panel.childCount(); ++i)
      if (panel.child(i)->get<recipeNameLine>()) return *panel.child(i)->get<Text>();
    // ADD_FAILURE marks the test as failed but lets it run on, so an empty static Text is returned
    // to keep the caller's reference valid.
    ADD_FAILURE() << panel.name << " has no recipe name line";
    static Text none;
    return none;
  }
  Text& tableLine() { return nameLine(*d->craftingInventory.get()); }
  Text& ownLine() { return nameLine(*s->craftingInventorySelf.get()); }
  Vec2 centreOf(const std::string& name) { return recipe(name).get<UiRect>()->screenRect().centre(); }

  /// A finger goes down on the recipe and stays.
  void hold(const std::string& name) {
    Input::touchDown(0, centreOf(name));
    h.frames(1);
  }
  /// The finger slides off the panel before it lifts, so that nothing is crafted.
  void slideOffAndLift() {
    // The move gets a frame of its own before the lift, so that the finger is already away from
    // the recipe when it goes up.
    Input::touchMove(0, {4, 700});
    h.frames(1);
    Input::touchUp(0, {4, 700});
    h.frames(1);
  }
  std::vector<std::string> effectsPlayed() {
    std::vector<std::string> names;
    // rfind with position 0 matches only at the start of the name, so just the clips under "fx/"
    // are kept, in the order they were played.
    for (const PlayedSound& p : h.audio().played())
      if (p.clipName.rfind("fx/", 0) == 0) names.push_back(p.clipName);
    return names;
  }
  int timesPlayed(const std::string& clip) {
    std::vector<std::string> played = effectsPlayed();
    return int(std::count(played.begin(), played.end(), clip));
  }
  /// The slots a case gives (over a full inventory when `full`), the list it opens, and no sound yet.
  void arrange(const std::vector<std::pair<int, Held>>& slots, bool full, bool ownGrid) {
    // The order matters: all slots are emptied, then filled if asked, and the case's own slots are
    // written last so that they replace the filler. With {5, wood 10} and full, slot 5 ends up
    // with the 10 wood.
    for (int i = 0; i < Inventory::kSlots; ++i) give(i, {});
    if (full) fillInventory();
    for (const auto& [slotNumber, held] : slots) give(slotNumber, held);
    if (ownGrid)
      openOwnGrid();
    else
      openAtTable();
    // Cleared last, so that sounds made while opening the list are not counted as the craft's.
    h.audio().clearPlayed();
  }
  std::vector<int> flashingSlots() {
    std::vector<int> lit;
    // Looks only at the short bar's buttons, numbered from 0 like the slots; a button without a
    // slotFlash is passed over.
    for (int i = 0; i < int(d->inventoryShortButtons.size()); ++i)
      if (const slotFlash* f = d->inventoryShortButtons[size_t(i)]->get<slotFlash>(); f && f->flashing())
        lit.push_back(i);
    return lit;
  }
};

TEST_F(RecipeFeedback, EveryHeldRecipeShowsItsProductsNameFromTheCatalogue) {
  openOwnGrid();  // first: the crafting table placed next would take the grid's place
  for (size_t i = 0; i < kPersonalRecipes.size(); ++i) {
    // Buttons are numbered from 1 and recipes from 0, so recipe 0 is under invBut1.
    const std::string button = "invBut" + std::to_string(i + 1);
    SCOPED_TRACE(button);
    hold(button);
    EXPECT_EQ(ownLine().text, std::string(catalogue::shownName(kPersonalRecipes[i].index)));
    slideOffAndLift();
  }
  EXPECT_EQ(ownLine().text, "Crafting table") << "the last name stays a moment after the finger lifts";
  // Closes the own grid before the table's list is opened.
  toggleLongInventory();

  openAtTable();
  std::set<std::string> seen;
  for (size_t i = 0; i < kTableRecipes.size(); ++i) {
    const Recipe& r = kTableRecipes[i];
    const std::string button = "invBut" + std::to_string(i + 1);
    SCOPED_TRACE(button + " " + r.product);
    hold(button);
    const std::string shown(catalogue::shownName(r.index));
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(tableLine().text, shown);
    seen.insert(tableLine().text);
    slideOffAndLift();
  }
  // A set drops duplicates, so the sizes agree only if every recipe showed a different name.
  EXPECT_EQ(seen.size(), kTableRecipes.size()) << "no two recipes of the table share a name";
  EXPECT_TRUE(s->inventory.empty(0)) << "holding and sliding away crafts nothing";
}

TEST_F(RecipeFeedback, TheNameFollowsTheRestingMouseAndGivesWayToTheHintAfterAMoment) {
  openAtTable();
  // The idle text is read before the mouse comes near, so the end of the test can ask for the same
  // text without spelling it out.
  const std::string hint = tableLine().text;
  EXPECT_FALSE(hint.empty());
  Input::hoverMove(centreOf("invBut28"));
  h.frames(1);
  EXPECT_EQ(tableLine().text, "Wooden pickaxe");
  Input::hoverMove(centreOf("invBut4"));
  h.frames(1);
  EXPECT_EQ(tableLine().text, "Torch") << "a faded recipe is named too";
  Input::hoverMove({4, 700}, false);
  // The name must hold 0.5 s after the mouse leaves, and the hint must be back after 0.5 + 1.5 = 2
  // s, so the switch may fall anywhere between the two.
  h.seconds(0.5f);
  EXPECT_EQ(tableLine().text, "Torch");
  h.seconds(1.5f);
  EXPECT_EQ(tableLine().text, hint);
}

struct Refusal {
  const char* name;
  bool ownGrid;
  const char* button;
  std::vector<std::pair<int, Held>> slots;
  bool full;  // every other slot holds a kind of its own
  const char* message;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// One recipe of each material, one short of its amount or with none of it, and the two ways to have
// no room.
const Refusal kRefusals[] = {
    {"doorShortOfWood", false, "invBut1", {{0, {"wood", 5, 3}}}, false, "Not enough wood"},
    {"breadWithoutWheat", false, "invBut6", {}, false, "Not enough wheat"},
    {"tntShortOfGunpowder", false, "invBut13", {{0, {"barut", 4, 29}}}, false, "Not enough gunpowder"},
    {"anvilShortOfIron", false, "invBut14", {{0, {"iron", 9, 34}}}, false, "Not enough iron ore"},
    {"sandstoneWithoutSand", false, "invBut15", {}, false, "Not enough sand"},
    {"stoneFenceShortOfStone", false, "invBut18", {{0, {"stone", 1, 6}}}, false, "Not enough stone"},
    {"goldBlockShortOfGold", false, "invBut20", {{0, {"gold", 8, 31}}}, false, "Not enough gold ore"},
    {"diamondBlockWithoutDiamonds", false, "invBut21", {}, false, "Not enough diamond ore"},
    {"torchWithoutCoal", false, "invBut4", {{0, {"stone", 3, 6}}}, false, "Not enough coal ore"},
    {"spongeShortOfWool", false, "invBut38", {{0, {"wool", 3, 63}}}, false, "Not enough wool"},
    {"tableFull", false, "invBut3", {{5, {"wood", 10, 3}}}, true, "No free space in the inventory"},
    {"ownGridShortOfWood", true, "invBut2", {{0, {"wood", 3, 3}}}, false, "Not enough wood"},
    {"ownGridFullEvenAfterTheWood", true, "invBut1", {{2, {"wood", 9, 3}}}, true, "No free space in the inventory"},
};

struct RefusedCraft : RecipeFeedback, ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCraft, SaysWhyWithTheRefusalSoundAndTakesNothing) {
  const Refusal& c = GetParam();
  arrange(c.slots, c.full, c.ownGrid);
  // A copy, not a reference, so it keeps the amounts from before the tap for the slot by slot
  // comparison below.
  Inventory before = s->inventory;
  h.tap(c.button);
  h.frames(1);
  EXPECT_EQ(message(), c.message);
  EXPECT_EQ(timesPlayed("fx/refused"), 1) << ::testing::PrintToString(effectsPlayed());
  EXPECT_EQ(timesPlayed("fx/craft"), 0);
  for (int i = 0; i < Inventory::kSlots; ++i) EXPECT_EQ(slot(i), heldIn(before, i)) << "slot " << i;
  EXPECT_TRUE(flashingSlots().empty());
}

INSTANTIATE_TEST_SUITE_P(Crafting, RefusedCraft, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

TEST_F(RecipeFeedback, EachRefusalIsToldOverTheOneStillShowingWithItsSoundAgain) {
  // One wood is too little for the door and there is no coal for the torch, so both taps are
  // refused, each for a different reason.
  give(0, {"wood", 1, 3});
  openAtTable();
  h.audio().clearPlayed();
  h.tap("invBut1");
  EXPECT_EQ(message(), "Not enough wood");
  h.tap("invBut4");
  EXPECT_EQ(message(), "Not enough coal ore") << "the latest touch is the one asked about";
  h.frames(1);
  // Two sounds for two taps: the second refusal must not be swallowed because the first message is
  // still up.
  EXPECT_EQ(timesPlayed("fx/refused"), 2);
}

TEST_F(RecipeFeedback, ACraftSoundsAndLightsUpTheSlotThatTookTheProduct) {
  // In the first case all slots are taken, and the 8 wood in slot 2 are used up, so slot 2 is the
  // only one left for the product. The refusal case with 9 wood keeps one piece there, and no slot
  // comes free.
  struct Case {
    const char* name;
    bool ownGrid;
    const char* button;
    std::vector<std::pair<int, Held>> slots;
    bool full;
    // At the table, the pickaxe uses up the 3 wood of slot 0, yet slot 2 must light: it was the
    // first free slot before the craft. The door goes to slot 9 although lower slots are free,
    // because doors already lie there.
    int litSlot;
  } cases[] = {
      // The own grid first: the crafting table placed for the others would take its place.
      {"intoTheSlotTheWoodEmptied", true, "invBut1", {{2, {"wood", 8, 3}}}, true, 2},
      {"intoTheFirstFreeSlot", false, "invBut28", {{0, {"wood", 3, 3}}, {1, {"stone", 2, 6}}}, false, 2},
      {"ontoItsOwnKind", false, "invBut1", {{4, {"wood", 6, 3}}, {9, {"door", 2, 17}}}, false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrange(c.slots, c.full, c.ownGrid);
    h.tap(c.button);
    EXPECT_EQ(timesPlayed("fx/craft"), 1) << ::testing::PrintToString(effectsPlayed());
    EXPECT_EQ(timesPlayed("fx/refused"), 0);
    EXPECT_EQ(message(), "");
    // The whole list is compared, so a second lit slot would fail the case too.
    EXPECT_EQ(flashingSlots(), std::vector<int>{c.litSlot});
    Object* light = d->inventoryShortButtons[size_t(c.litSlot)]->get<slotFlash>()->overlay.get();
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->shownSelf());
    // One second must be enough for both the flashing state and its overlay object to end.
    h.seconds(1);
    EXPECT_TRUE(flashingSlots().empty()) << "the light fades";
    EXPECT_FALSE(light->shownSelf());
    // Closes the list so that the next case can open its own.
    toggleLongInventory();
  }
}

TEST_F(RecipeFeedback, ACraftWithTheSoundOffIsSilentButStillLightsItsSlot) {
  d->globalSound = false;
  // Exactly the price of the crafting table, so slot 0 is emptied and then takes the product.
  give(0, {"wood", 4, 3});
  openOwnGrid();
  h.audio().clearPlayed();
  h.tap("invBut2");
  EXPECT_TRUE(effectsPlayed().empty()) << ::testing::PrintToString(effectsPlayed());
  EXPECT_EQ(flashingSlots(), std::vector<int>{0});
}

}  // namespace
