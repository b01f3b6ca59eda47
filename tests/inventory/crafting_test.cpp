// Crafting: the recipe table against the catalogue, the two lists as the player sees them, and the
// rules of taking materials at the crafting table and in the character's own grid.
#include <gtest/gtest.h>

#include <string>

#include "game/catalogue.hpp"
#include "game/recipes.hpp"
#include "inventory/craftInventoryUI.hpp"
#include "tests/inventory/inventory_fixture.hpp"

using namespace inventory_test;

namespace {

// Checks crafting from the recipe data up to the taps of a player. The plain tests hold the two
// recipe arrays against the item catalogue and pin how a button's name is turned into a recipe.
// The fixture tests fill slots, open a list through the inventory toggle, read the count and the
// icon's alpha on its buttons, tap them and compare the slots afterwards. The two lists work in a
// different order, which decides the slots expected here: the table adds the product before it
// takes the material, the own grid takes the wood first.
TEST(RecipeTable, NamesProductsAndMaterialsOfTheCatalogue) {
  auto check = [](const Recipe& r) {
    SCOPED_TRACE(r.product);
    EXPECT_EQ(catalogue::indexOfItem(r.product), r.index) << "the product's item index";
    EXPECT_GE(catalogue::indexOfItem(r.material), 0) << r.material << " is an item";
    EXPECT_NE(std::find(kCraftingMaterials.begin(), kCraftingMaterials.end(), std::string(r.material)),
              kCraftingMaterials.end())
        << r.material << " is one of the ten totals";
    EXPECT_GE(r.amount, 1);
  };
  for (const Recipe& r : kTableRecipes) check(r);
  for (const Recipe& r : kPersonalRecipes) check(r);
  for (const char* m : kCraftingMaterials) EXPECT_GE(catalogue::indexOfItem(m), 0) << m;
  EXPECT_STREQ(kPersonalRecipes[0].product, "chest");
  EXPECT_STREQ(kPersonalRecipes[1].product, "craftingTable");
}

// The whole tail after "invBut" has to be the number, counted from 1: "invBut1" gives the door,
// while 0, 39, a leading zero, no number and "3x" give null. "invButton1" names an inventory
// slot's button, so it must not pass for a recipe.
TEST(RecipeTable, AButtonNamePicksItsRecipe) {
  struct Case {
    const char* name;
    const char* product;  // nullptr: no recipe
  } cases[] = {{"invBut1", "door"},   {"invBut38", "sponge"}, {"invBut39", nullptr}, {"invBut0", nullptr},
               {"invBut01", nullptr}, {"invBut", nullptr},    {"invBut3x", nullptr}, {"invButton1", nullptr}};
  for (const Case& c : cases) {
    const Recipe* r = recipeOfButton(kTableRecipes, c.name);
    if (c.product)
      EXPECT_STREQ(r ? r->product : "(none)", c.product) << c.name;
    else
      EXPECT_EQ(r, nullptr) << c.name;
  }
  // A name has a meaning only within the list it is looked up in: "invBut3" is the crafting table
  // in the table's list and nothing in the own grid's.
  EXPECT_EQ(recipeOfButton(kPersonalRecipes, "invBut3"), nullptr);
}


TEST_F(Crafting, TheTableButtonsCarryTheTablesMaterialAndAmount) {
  Object* grid = d->craftingInventory->child(1)->child(0);
  // The loop walks the buttons, so it would not notice a grid with too few of them; this count
  // does.
  ASSERT_EQ(grid->childCount(), int(kTableRecipes.size()));
  for (int i = 0; i < grid->childCount(); ++i) {
    Object* b = grid->child(i);
    const Recipe* r = recipeOfButton(kTableRecipes, b->name);
    ASSERT_NE(r, nullptr) << b->name;
    const craftInventoryUI* ui = b->get<craftInventoryUI>();
    ASSERT_NE(ui, nullptr) << b->name;
    EXPECT_EQ(ui->needItem, r->material) << b->name;
    EXPECT_EQ(ui->needValue, r->amount) << b->name;
    // The recipe's index is also the position of the product's drop in the display's items, and
    // at() checks its range.
    EXPECT_NE(d->items.at(size_t(r->index)), nullptr) << b->name << ": the product has an item drop";
  }
}

// Four wood at a price of 4 is the boundary: one craft, and a total of 0 after it. One tap has to
// empty the slot and bring the cached wood count and the button up to date, so that the second tap
// meets a button that refuses.
TEST_F(Crafting, ExactlyTheAmountCraftsOnceAndTakesAllOfIt) {
  give(3, {"wood", 4, 3});
  openAtTable();
  EXPECT_EQ(recipeText("invBut3"), "x1");  // crafting table: 4 wood
  EXPECT_FLOAT_EQ(iconAlpha("invBut3"), 1.0f);
  EXPECT_EQ(recipeText("invBut1"), "") << "a door takes 6";
  EXPECT_FLOAT_EQ(iconAlpha("invBut1"), kFadedRecipeAlpha);
  EXPECT_EQ(recipeText("invBut5"), "x4") << "planks take 1 each";

  h.tap("invBut3");
  EXPECT_EQ(slot(0), (Held{"craftingTable", 1, 10}));
  EXPECT_TRUE(s->inventory.empty(3));
  EXPECT_EQ(d->woodCountInInventory, 0);
  EXPECT_EQ(recipeText("invBut3"), "");
  EXPECT_FLOAT_EQ(iconAlpha("invBut3"), kFadedRecipeAlpha);
  h.tap("invBut3");  // faded: does nothing
  EXPECT_EQ(slot(0).count, 1);
}

// 7 wood at a price of 3 show 7 / 3 = 2 crafts. One craft takes 2 from slot 0 and 1 from slot 4
// and leaves slot 7 alone; the 4 that remain pay for one more. The pickaxe goes to slot 1 because
// slot 0 still held wood when it was added.
TEST_F(Crafting, MaterialsSpreadOverSlotsCountTogetherAndGoFromTheLowestFirst) {
  give(0, {"wood", 2, 3});
  give(4, {"wood", 2, 3});
  give(7, {"wood", 3, 3});
  give(9, {"stone", 5, 6});
  openAtTable();
  EXPECT_EQ(d->woodCountInInventory, 7);
  EXPECT_EQ(d->stoneCountInInventory, 5);
  EXPECT_EQ(recipeText("invBut28"), "x2");  // wooden pickaxe: 3 wood
  h.tap("invBut28");
  EXPECT_TRUE(s->inventory.empty(0));
  EXPECT_EQ(slot(4).count, 1);
  EXPECT_EQ(slot(7).count, 3);
  EXPECT_EQ(slot(1), (Held{"woodPickaxe", 1, 61})) << "the first free slot once the product was added";
  EXPECT_EQ(recipeText("invBut28"), "x1");
}

// Wood in slot 5 would still be there after a price of 4, so nothing becomes free for the crafting
// table. A door needs no free slot: the doors go from 2 to 3 and the wood from 10 to 4, which is
// below the price of 6 and blanks the count.
TEST_F(Crafting, AFullInventoryAtTheTableTakesNothingUnlessTheProductStacks) {
  fillInventory();
  give(5, {"wood", 10, 3});
  give(6, {"door", 2, 17});
  openAtTable();
  h.tap("invBut3");  // a crafting table has no slot to go to
  EXPECT_EQ(slot(5).count, 10);
  EXPECT_EQ(message(), craftInventoryUI::kNoRoomMessage);
  h.tap("invBut1");  // a door stacks onto the doors
  EXPECT_EQ(slot(6).count, 3);
  EXPECT_EQ(slot(5).count, 4);
  EXPECT_EQ(recipeText("invBut1"), "");
}

// Room in a full inventory depends on what the price leaves behind. Eight wood are used up by one
// chest, so slot 2 is free to receive it; nine leave one, the slot stays taken, and the craft must
// be refused with all 9 in place.
TEST_F(Crafting, TheOwnGridNeedsRoomForTheProductBeforeTakingTheWood) {
  struct Case {
    const char* name;
    int wood;
    Held slotAfter;
    bool messageShown;
  } cases[] = {
      {"theEmptiedSlotTakesTheChest", 8, {"chest", 1, 1}, false},
      {"moreWoodLeavesNoRoomAndTakesNothing", 9, {"wood", 9, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A popup still showing from before would be read by message() as this case's refusal.
    if (d->blockError) d->blockError->hide();
    fillInventory();
    give(2, {"wood", c.wood, 3});
    openOwnGrid();
    EXPECT_EQ(recipeText("invBut1"), "x1");
    h.tap("invBut1");
    EXPECT_EQ(slot(2), c.slotAfter);
    EXPECT_EQ(!message().empty(), c.messageShown);
    // The same button opens and closes the panel, so it has to be shut here for the next case's
    // openOwnGrid to open it.
    toggleLongInventory();
  }
}

// 13 wood give 13 / 8 = 1 chest and 13 / 4 = 3 crafting tables. The crafting table leaves 9 and
// the chest then leaves 1, so slot 0 never becomes free and the products go to slots 1 and 2.
TEST_F(Crafting, TheOwnGridMakesBothOfItsRecipesFromWood) {
  give(0, {"wood", 13, 3});
  openOwnGrid();
  EXPECT_EQ(recipeText("invBut1"), "x1");  // chest: 8
  EXPECT_EQ(recipeText("invBut2"), "x3");  // crafting table: 4
  h.tap("invBut2");
  EXPECT_EQ(slot(0).count, 9);
  EXPECT_EQ(slot(1), (Held{"craftingTable", 1, 10}));
  h.tap("invBut1");
  EXPECT_EQ(slot(0).count, 1);
  EXPECT_EQ(slot(2), (Held{"chest", 1, 1}));
  EXPECT_EQ(recipeText("invBut1"), "");
  EXPECT_EQ(recipeText("invBut2"), "");
}

// The buttons follow the inventory while a list is shown: material thrown away (the throw button stays
// usable beside both lists) can no longer be crafted from, and material picked up counts at once.
TEST_F(Crafting, AListShownFollowsTheInventoryAndCraftsOnlyWhatItCanPayFor) {
  struct Case {
    const char* name;
    bool atTable;
    const char* recipe;
    int amount;  // of wood, exactly one product's worth
    Held product;
    int productSlot;  // the table adds before it takes; the own grid takes the wood first
  } cases[] = {{"chestInTheOwnGrid", false, "invBut1", 8, {"chest", 1, 1}, 0},
               {"craftingTableAtTheTable", true, "invBut3", 4, {"craftingTable", 1, 10}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before leaves its product in a slot, and the checks on slots 0 and 1 need both to
    // start empty.
    for (int i = 0; i < Inventory::kSlots; ++i) give(i, {});
    give(0, {"wood", c.amount, 3});
    // DropItem throws from the selected slot, so the wood's slot is selected first.
    d->globalItemSelected = 0;
    // The table case has to come last: the table it places stays within reach, and the toggle
    // would then open the table's list instead of the own grid.
    if (c.atTable) openAtTable();
    else openOwnGrid();
    ASSERT_EQ(recipeText(c.recipe), "x1");

    s->DropItem();  // what the throw button does
    Object* thrown = h.scene().find(d->items[3]->name + "(Clone)");
    ASSERT_NE(thrown, nullptr);
    h.scene().remove(*thrown);  // out of reach: it is not picked up again
    EXPECT_EQ(recipeText(c.recipe), "") << "one short of the price";
    EXPECT_FLOAT_EQ(iconAlpha(c.recipe), kFadedRecipeAlpha);
    h.tap(c.recipe);
    EXPECT_EQ(slot(0), (Held{"wood", c.amount - 1, 3})) << "nothing crafted, nothing taken";
    EXPECT_EQ(message(), "Not enough wood") << "the fresh total is the one the refusal speaks of";
    EXPECT_EQ(slot(1), Held{});

    s->inputItemInInventory("wood", 3, true);  // a pickup
    EXPECT_EQ(recipeText(c.recipe), "x1");
    EXPECT_FLOAT_EQ(iconAlpha(c.recipe), 1.0f);
    h.tap(c.recipe);
    EXPECT_EQ(slot(c.productSlot), c.product);
    // The product is in slot 0 or 1, so 1 - productSlot is the other one: slot 0 held the wood at
    // the table, slot 1 was never used in the own grid.
    EXPECT_TRUE(s->inventory.empty(1 - c.productSlot)) << "all the wood went into it";
    toggleLongInventory();
  }
}

TEST_F(Crafting, AButtonThatTakesNothingIsNeverRedrawnOrCrafted) {
  give(0, {"wood", 20, 3});
  Object& door = *d->craftingInventory->child(1)->child(0)->child(0);
  door.get<craftInventoryUI>()->needValue = 0;
  // A marker text, set before the list opens, shows whether opening it rewrites the button.
  door.child(1)->get<Text>()->text = "as drawn";
  openAtTable();
  EXPECT_EQ(recipeText("invBut1"), "as drawn");
  h.tap("invBut1");
  EXPECT_EQ(slot(0).count, 20);
}

}  // namespace
