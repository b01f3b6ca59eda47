// The inventory's panels drawn as the player sees them: with the drawing's shortcuts (covered commands left
// out, an unchanged opaque panel copied from its texture) every frame is pixel for pixel the frame drawn
// plainly, and whatever changes in a panel shows in the very next frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/backend.hpp"
#include "tests/inventory/inventory_fixture.hpp"
#include "tests/support/frame_compare.hpp"

using namespace inventory_test;
using frame_compare::differences;

namespace {
// Opens one of three inventory screens, draws the same scene with the drawing's shortcuts and
// without them, and compares the two pictures pixel by pixel. Each test calls open() first,
// because it creates the backend that the drawing helpers use. One suite checks that an untouched
// screen is drawn right and then copied. The other gets a panel copied, changes something in it,
// runs a single frame and checks that no old picture is left.
enum class Side { OwnGrid, Table, Chest };

struct PanelFrames : Crafting {
  std::unique_ptr<Backend> backend;
  // Set only for the Chest side; it stays null for the two others.
  chest* box = nullptr;

  void open(Side side, int w = 1280, int h_ = 720) {
    backend = Backend::create({true, w, h_, "test"});
    ASSERT_NE(backend, nullptr);
    // The layout gets the same size as the backend's picture, so that the panels are placed for
    // the pixels being compared.
    h.setScreen(w, h_);
    give(0, {"wood", 5, 3});
    give(1, {"stone", 12, 6});
    if (side == Side::OwnGrid) {
      openOwnGrid();
    } else if (side == Side::Table) {
      openAtTable();
    } else {
      box = &placeChest(heroAt() + Vec2{40, 0});
      standAt(*box);
      put(*box, 0, {"apple", 3, 4});
      toggleLongInventory();
      ASSERT_TRUE(shown("ChestInventory"));
    }
    h.frames(2);
  }
  // Neither drawing helper runs a frame, so a plain picture and one with shortcuts taken in a row
  // show the same moment of the scene.
  Pixmap plain() { return frame_compare::drawn(*backend, h.scene(), false); }
  Pixmap withShortcuts() { return frame_compare::drawn(*backend, h.scene(), true); }
  int copied() { return frame_compare::panelStats(*backend).copied; }
};

struct ScreenCase {
  const char* name;
  Side side;
  int w, h;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
const ScreenCase kScreens[] = {
    {"ownGrid1280x720", Side::OwnGrid, 1280, 720}, {"table1280x720", Side::Table, 1280, 720},
    {"chest1280x720", Side::Chest, 1280, 720},     {"table2400x1080", Side::Table, 2400, 1080},
    {"chest1024x768", Side::Chest, 1024, 768},
};

struct InventoryScreens : PanelFrames, ::testing::WithParamInterface<ScreenCase> {};

TEST_P(InventoryScreens, AreDrawnAsPlainDrawingDrawsThemAndTheirSidePanelIsKept) {
  const ScreenCase& c = GetParam();
  open(c.side, c.w, c.h);
  Pixmap first = withShortcuts();
  EXPECT_EQ(differences(first, plain()), "");
  // Read after the plain drawing, so that only the next drawing with shortcuts can raise the
  // count.
  const int before = copied();
  Pixmap again = withShortcuts();
  EXPECT_GT(copied(), before) << "the unchanged side panel comes from its texture";
  EXPECT_EQ(differences(again, first), "");
}

INSTANTIATE_TEST_SUITE_P(Inventory, InventoryScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase {
  const char* name;
  Side side;
  std::function<void(PanelFrames&)> change;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
const ChangeCase kChanges[] = {
    {"anItemDraggedIntoTheChest", Side::Chest, [](PanelFrames& t) { t.h.drag("invButton2", "chestButton5"); }},
    {"anItemTakenFromTheChest", Side::Chest, [](PanelFrames& t) { t.h.drag("chestButton1", "invButton9"); }},
    {"aChestSlotsCountChanges",
     Side::Chest,
     [](PanelFrames& t) { t.h.drag("invButton1", "chestButton1"); }},  // wood over the apples: they swap
    {"theSelectionMoves", Side::Chest, [](PanelFrames& t) { t.h.tap("invButton2"); }},
    {"aRecipeIsCrafted", Side::Table, [](PanelFrames& t) { t.h.tap("invBut3"); }},
    {"moreWoodMakesMoreRecipes", Side::Table, [](PanelFrames& t) { t.give(5, {"wood", 40, 3}); }},
    {"aHeldRecipeNamesItsProduct",
     Side::Table,
     [](PanelFrames& t) {
       // The button's place is looked up when the change runs, once open() has laid the panel out.
       // The finger stays down, since the name belongs to a recipe being held.
       Vec2 at = t.h.get("invBut1").get<UiRect>()->screenRect().centre();
       Input::touchDown(0, at);
     }},
    {"theOwnGridsRecipeIsCrafted", Side::OwnGrid, [](PanelFrames& t) { t.h.tap("invBut1"); }},
};

struct PanelChanges : PanelFrames, ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PanelChanges, ShowInTheVeryNextFrame) {
  const ChangeCase& c = GetParam();
  open(c.side);
  Pixmap before = withShortcuts();
  const int kept = copied();
  ASSERT_EQ(differences(withShortcuts(), before), "");
  // Without a copied panel here, the checks after the change could not show that a kept texture is
  // given up in time.
  ASSERT_GT(copied(), kept) << "the side panel was copied from its texture before the change";
  c.change(*this);
  h.frames(1);
  Pixmap after = withShortcuts();
  // The two checks need each other: this one rules out a change that draws nothing new, the next
  // one a panel that is only partly renewed.
  EXPECT_NE(differences(after, before), "") << "the change shows";
  EXPECT_EQ(differences(after, plain()), "") << "as plain drawing shows it";
  // Lifts the finger that the held recipe's case leaves down; the pictures are already taken.
  Input::touchUp(0, {0, 0});
}

INSTANTIATE_TEST_SUITE_P(Inventory, PanelChanges, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
