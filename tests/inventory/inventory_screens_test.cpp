// The inventory screens in the game scene: moving items between the player's slots and a chest by
// dragging, the long panel with exactly one side panel, its sounds and adverts, and the chest panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/admob.hpp"
#include "ads/advert_client.hpp"
#include "ads/test_adverts.hpp"
#include "engine/backend.hpp"
#include "engine/input.hpp"
#include "engine/pixmap.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "inventory/inventoryUI.hpp"
#include "tests/inventory/inventory_fixture.hpp"

using namespace inventory_test;

namespace {

// Plays the inventory screens through taps, drags and touches in the loaded game scene, then
// compares the slot records with what the buttons show. Tables of cases drive the drags between
// player and chest and the choice of side panel; single tests cover the end of a move, the layout
// on several screen shapes, the adverts and which chest the panel acts on. The last test compares
// rendered frames pixel by pixel to see where a count is drawn. Slots are numbered from 0 in the
// records and from 1 in the button names, so slot 2 is "invButton3" or "chestButton3".
const Held kNone{"", 0, 0};
// Held compares name, count and index together, so an expected slot needs the item's index as well
// as its name.
const Held kWood5{"wood", 5, 3}, kWood3{"wood", 3, 3}, kStone2{"stone", 2, 6}, kApple{"apple", 1, 4};

// ---- dragging --------------------------------------------------------------------------------------

/// A slot of the player (`chest` false) or of the chest.
struct SlotAt {
  bool chest;
  int slot;
  Held held;
};

// One drag: the slots filled beforehand, the buttons it starts and ends on, and the slots that
// differ afterwards. An empty list after the drag therefore claims that nothing at all has
// changed.
struct DragCase {
  const char* name;
  std::vector<SlotAt> before;
  const char* from;
  const char* to;
  // Both ends of a swap have to be listed, the emptied one as kNone, or the test expects its old
  // contents.
  std::vector<SlotAt> after;  // every other slot stays as it was
  bool walkAwayFirst = false;  // the character leaves the chest before dragging
};
// GoogleTest finds this by its name and argument types and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

// A drag exchanges two slots whole, even for one kind: 5 and 3 wood change places and do not
// become 8. In the empty source case the target, slot 4, holds wood, so an exchange made by
// mistake would show. The chest cases need a chest at hand; the last case takes it away after the
// panel has opened.
const DragCase kDrags[] = {
    {"playerOntoAnEmptySlot", {{false, 0, kWood5}}, "invButton1", "invButton9", {{false, 0, kNone}, {false, 8, kWood5}}},
    {"sameKindIsSwappedNotMerged",
     {{false, 0, kWood5}, {false, 1, kWood3}},
     "invButton1",
     "invButton2",
     {{false, 0, kWood3}, {false, 1, kWood5}}},
    {"otherKindsSwap",
     {{false, 0, kWood5}, {false, 12, kStone2}},
     "invButton1",
     "invButton13",
     {{false, 0, kStone2}, {false, 12, kWood5}}},
    {"playerIntoTheChest", {{false, 2, kStone2}}, "invButton3", "chestButton1", {{false, 2, kNone}, {true, 0, kStone2}}},
    {"chestToPlayerSwaps",
     {{true, 5, kWood5}, {false, 9, kApple}},
     "chestButton6",
     "invButton10",
     {{true, 5, kApple}, {false, 9, kWood5}}},
    {"chestToChest", {{true, 0, kWood3}}, "chestButton1", "chestButton14", {{true, 0, kNone}, {true, 13, kWood3}}},
    {"anEmptySourceMovesNothing", {{false, 4, kWood3}}, "invButton3", "invButton5", {}},
    {"liftedOnTheDraggedButtonMovesNothing", {{false, 0, kWood5}}, "invButton1", "invButton1", {}},
    {"noChestAtHandMovesNothing", {{false, 0, kWood5}}, "invButton1", "chestButton1", {}, true},
};

// The fixture is already a Test, so only the parameter interface is added to it.
struct Dragging : GameWithInventory, ::testing::WithParamInterface<DragCase> {};

// The slots are filled and copied before the panel opens, then one drag is made. The expected
// state is the copy with the case's changed slots written over it, so a change in any slot the
// case doesn't list fails too.
TEST_P(Dragging, ExchangesTheTwoSlotsAndRedrawsBothButtons) {
  const DragCase& c = GetParam();
  // The chest is put far off and named as the one at hand by standAt, so no real overlap takes
  // part in the choice.
  chest& box = placeChest(heroAt() + Vec2{40, 0});
  standAt(box);
  for (const SlotAt& at : c.before) {
    if (at.chest)
      put(box, at.slot, at.held);
    else
      give(at.slot, at.held);
  }
  const Inventory playerBefore = s->inventory;
  // This copies just the slot record out of the chest; a reference would change along with the
  // drag and compare equal to itself.
  const ChestSlots chestBefore = box;
  toggleLongInventory();
  ASSERT_TRUE(shown("ChestInventory"));
  // The panel stays on screen, so the chest button can still be dropped on, but there is no chest
  // at hand to receive the item.
  if (c.walkAwayFirst) s->chestCol = nullptr;

  h.drag(c.from, c.to);

  Inventory playerWanted = playerBefore;
  ChestSlots chestWanted = chestBefore;
  for (const SlotAt& at : c.after) {
    if (at.chest)
      put(chestWanted, at.slot, at.held);
    else
      put(playerWanted, at.slot, at.held);
  }
  for (int i = 0; i < Inventory::kSlots; ++i) {
    EXPECT_EQ(slot(i), heldIn(playerWanted, i)) << "player slot " << i;
    std::string button = "invButton" + std::to_string(i + 1);
    // The button is held against the slot as it is now, not as it was wanted, so a wrong move and
    // a missed redraw fail in different lines.
    EXPECT_EQ(countText(button), s->inventory.empty(i) ? "" : std::to_string(s->inventory.itemValue[size_t(i)])) << button;
    EXPECT_EQ(iconOf(button), s->inventory.empty(i) ? d->blankTrans : itemIcon(s->inventory.itemName[size_t(i)])) << button;
  }
  for (int i = 0; i < ChestSlots::kSlots; ++i) {
    EXPECT_EQ(heldIn(box, i), heldIn(chestWanted, i)) << "chest slot " << i;
    std::string button = "chestButton" + std::to_string(i + 1);
    EXPECT_EQ(countText(button), box.empty(i) ? "" : std::to_string(box.itemValue[size_t(i)])) << button;
    // The item's own icon: not merely some picture (a count shown as the item gave another one).
    EXPECT_EQ(iconOf(button), box.empty(i) ? d->blankTrans : itemIcon(box.itemName[size_t(i)])) << button;
  }
  EXPECT_FALSE(h.get("movObjectIndicator").shownSelf()) << "the picture under the finger goes with the lift";
}

// The generated names become part of the test names, so each case's name must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inventory, Dragging, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

using Moving = GameWithInventory;

TEST_F(Moving, TheDraggedPictureFollowsTheFinger) {
  h.seconds(2);  // the camera has come to rest on the character
  give(0, kWood5);
  Vec2 start = h.get("invButton1").get<UiRect>()->screenRect().centre();
  // Touches are fed in by hand rather than with h.drag, because the picture has to be looked at
  // while the finger is still down. Each step takes effect in the frame that follows it.
  Input::touchDown(0, start);
  h.frames(1);
  Object& indicator = h.get("movObjectIndicator");
  ASSERT_TRUE(indicator.shownSelf());
  EXPECT_EQ(indicator.get<SpriteRenderer>()->sprite, iconOf("invButton1"));
  Input::touchMove(0, start + Vec2{0, 200});
  h.frames(1);
  // The picture is a sprite in the world while the finger is in screen pixels, so the camera
  // converts the position before the two are compared.
  Vec2 world = h.scene().mainCamera()->screenToWorld(start + Vec2{0, 200});
  EXPECT_NEAR(indicator.position().x, world.x, 1e-3f);
  EXPECT_NEAR(indicator.position().y, world.y, 1e-3f);
  Input::touchUp(0, start + Vec2{0, 200});
  h.frames(1);
  EXPECT_FALSE(indicator.shownSelf());
  EXPECT_EQ(slot(0), kWood5) << "lifted over no slot: nothing moves";
}

// The action buttons depend on what the selected slot holds. Slot 0 is selected once and never
// again, so each change of the buttons has to come from the move itself: the apple going out to
// slot 11, then the sword coming in from slot 3.
TEST_F(Moving, MovingTheSelectedSlotChangesTheActionButtonsAtOnce) {
  give(0, kApple);
  give(3, {"woodSword", 1, 60});
  h.tap("invButton1");
  Object& eat = *d->uiButtons[0];
  Object& attack = *d->uiButtons[4];
  ASSERT_TRUE(eat.shownSelf());
  toggleLongInventory();
  h.drag("invButton1", "invButton12");  // the apple leaves the selected slot
  EXPECT_FALSE(eat.shownSelf());
  h.drag("invButton4", "invButton1");  // a sword comes in
  EXPECT_TRUE(attack.shownSelf());
  EXPECT_EQ(slot(0).name, "woodSword");
}

TEST_F(Moving, AMoveEndsWithItsTouchSoALaterTapMovesNothing) {
  // Selecting a slot is a touch on it too; the toggle button takes moves onto slot 0, and an old move
  // must not land there when the player opens the panel.
  give(0, kWood5);
  give(2, kStone2);
  h.tap("invButton3");
  EXPECT_EQ(d->globalItemSelected, 2);
  // Had the tap on slot 2 left a move open, this would exchange the stone with the wood in slot 0.
  toggleLongInventory();
  EXPECT_EQ(slot(0), kWood5);
  EXPECT_EQ(slot(2), kStone2);
  // A drag lifted over no slot ends as well.
  h.drag("invButton3", "longInventory");
  toggleLongInventory();
  EXPECT_EQ(slot(0), kWood5);
  EXPECT_EQ(slot(2), kStone2);
  // An index of -1 means that no move is under way.
  EXPECT_EQ(d->movObjectIndex, -1);
}

// Key 2 stands for slot 1, as the hotkeys count from 1 like the buttons. No finger is down, so
// nothing could end a move started here.
TEST_F(Moving, AHotkeySelectsWithoutStartingAMove) {
  give(1, kWood5);
  Input::keyDown(Key::Num2);
  h.frames(1);
  Input::keyUp(Key::Num2);
  h.frames(1);
  EXPECT_EQ(d->globalItemSelected, 1);
  EXPECT_FALSE(h.get("movObjectIndicator").shownSelf());
}

// ---- the long panel and its side panels -------------------------------------------------------------

struct SideCase {
  const char* name;
  bool atChest;
  float tableDistance;  // 0: no crafting table
  const char* shownPanel;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

// Reach is tested from both sides, with 1.6 inside and 3.2 outside. A chest at hand is decided
// before any table, so the last case expects the chest although the table would be near enough.
const SideCase kSides[] = {
    {"nothingNearShowsTheOwnGrid", false, 0, "craftingInventorySelf"},
    {"aTableWithinReachShowsItsList", false, 1.6f, "craftingInventory"},
    {"aTableOutOfReachShowsTheOwnGrid", false, 3.2f, "craftingInventorySelf"},
    {"aChestAloneShowsTheChest", true, 0, "ChestInventory"},
    {"theChestWinsOverANearTable", true, 1.6f, "ChestInventory"},
};

struct SidePanels : GameWithInventory, ::testing::WithParamInterface<SideCase> {};

// All three side panels are checked each time, so a second one left open fails as well. The chest
// is the only side panel with sounds from the table: "sound0" on opening and "sound1" on closing.
TEST_P(SidePanels, ExactlyOneOpensWithTheLongPanelAndAllCloseWithIt) {
  const SideCase& c = GetParam();
  if (c.atChest) standAt(placeChest(heroAt() + Vec2{40, 0}));
  if (c.tableDistance > 0) placeBlock(10, heroAt() + Vec2{c.tableDistance, 0});
  // Lets the scene run once with the placed table before the toggle picks a panel.
  h.frames(1);
  h.audio().clearPlayed();
  toggleLongInventory();
  EXPECT_TRUE(d->longInventory->shown());
  for (const char* side : {"ChestInventory", "craftingInventory", "craftingInventorySelf"})
    EXPECT_EQ(shown(side), std::string(side) == c.shownPanel) << side;
  auto playedClips = [&] {  // the sound table's entries; the screen's own taps and panel sounds aside
    std::vector<std::string> names;
    // rfind with position 0 only matches at the start, so it tests for the prefix "sound".
    for (const PlayedSound& p : h.audio().played())
      if (p.clipName.rfind("sound", 0) == 0) names.push_back(p.clipName);
    return names;
  };
  EXPECT_EQ(playedClips(), c.atChest ? std::vector<std::string>{"sound0"} : std::vector<std::string>{});

  h.audio().clearPlayed();
  toggleLongInventory();
  for (const char* panel : {"longInventory", "ChestInventory", "craftingInventory", "craftingInventorySelf"})
    EXPECT_FALSE(shown(panel)) << panel;
  EXPECT_EQ(playedClips(), c.atChest ? std::vector<std::string>{"sound1"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Inventory, SidePanels, ::testing::ValuesIn(kSides),
                         [](const auto& info) { return std::string(info.param.name); });

using LongPanel = GameWithInventory;

// The panel is chosen when it opens and not followed afterwards. Closing must therefore hide the
// chest panel even though the character no longer has a chest at hand, which a test of the present
// chest would miss.
TEST_F(LongPanel, TheSidePanelStaysWhenTheCharacterWalksAwayAndClosesWithThePanel) {
  chest& box = placeChest(heroAt() + Vec2{40, 0});
  standAt(box);
  toggleLongInventory();
  s->chestCol = nullptr;  // walked off
  EXPECT_TRUE(shown("ChestInventory"));
  toggleLongInventory();
  EXPECT_FALSE(shown("ChestInventory")) << "no chest panel is left on screen";
}

TEST_F(LongPanel, TheShortBarJoinsTheOpenPanelAndGoesBackOnEveryScreenShape) {
  const struct {
    int w, h;
  } screens[] = {{1280, 720}, {2400, 1080}, {1334, 750}, {1024, 768}, {800, 480}};
  Object& bar = h.get("shortBar");
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
    h.setScreen(screen.w, screen.h);
    // Home is measured anew after each change of size, as the layout gives the bar another place
    // on every shape.
    Vec2 home = bar.get<UiRect>()->screenRect().centre();
    toggleLongInventory();
    ScreenRect open = bar.get<UiRect>()->screenRect();
    ScreenRect panel = d->longInventory->get<UiRect>()->screenRect();
    ScreenRect side = h.get("craftingInventorySelf").get<UiRect>()->screenRect();
    EXPECT_NEAR(open.x, panel.x, 0.5f) << "the bar stands over the long panel's rows";
    // Screen y grows downwards, so the bar's lower edge must not pass the panel's top. The half
    // pixel allows for rounding.
    EXPECT_LT(open.y + open.h, panel.y + 0.5f);
    EXPECT_LE(open.x + open.w, side.x + 0.5f) << "no slot of the bar hides under the side panel";
    toggleLongInventory();
    // Compared without a tolerance: a bar that came back slightly off would drift a little further
    // with each opening.
    EXPECT_EQ(bar.get<UiRect>()->screenRect().centre(), home);
  }
}

TEST_F(LongPanel, ThePhonesBannerLeavesTheToggleFreeToCloseThePanelOnEveryScreenShape) {
  // The banner stands over the top strip while the panel is open and takes the touches there.
  Platform::setKind(PlatformKind::Android);
  std::shared_ptr<TestAdverts> adverts = useTestAdverts(TestAdverts::Failure::None);
  // The fixture has already loaded the scene, before the platform and the advert client were set,
  // so it is loaded again to start with both.
  h.load("Staza1");
  h.frames(2);
  d = display::main();
  const struct {
    int w, h;
  } screens[] = {{1280, 720}, {2400, 1080}, {1024, 768}, {800, 480}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
    h.setScreen(screen.w, screen.h);
    toggleLongInventory();
    ASSERT_TRUE(shown("longInventory"));
    ASSERT_TRUE(shown("testBanner"));
    ScreenRect toggle = h.get("inventoryButton").get<UiRect>()->screenRect();
    for (const char* panel : {"testBanner", "longInventory", "craftingInventorySelf"}) {
      ScreenRect r = h.get(panel).get<UiRect>()->screenRect();
      // Two rectangles are apart if one ends before the other begins on at least one axis.
      // Touching edges count as apart: a toggle from 100 to 150 and a panel starting at 150 share
      // no pixel.
      bool apart = toggle.x >= r.x + r.w || toggle.x + toggle.w <= r.x || toggle.y >= r.y + r.h || toggle.y + toggle.h <= r.y;
      EXPECT_TRUE(apart) << "the toggle lies under " << panel;
    }
    toggleLongInventory();
    EXPECT_FALSE(shown("longInventory")) << "a touch on the toggle closes the panel";
    EXPECT_FALSE(shown("testBanner"));
  }
  // The clients are set through free functions and not held by the fixture, so the test takes its
  // own out again.
  setAdvertClient(nullptr);
  setAppLovinClient(nullptr);
}

// Puts a recording advert client in place before the base SetUp loads the scene. Ownership goes to
// setAdvertClient, so the raw pointer is only good until TearDown replaces the client.
struct ClosingAdvert : GameWithInventory {
  FakeAdvertClient* ads = nullptr;
  void SetUp() override {
    auto fake = std::make_unique<FakeAdvertClient>();
    ads = fake.get();
    setAdvertClient(std::move(fake));
    Platform::setKind(PlatformKind::Android);
    GameWithInventory::SetUp();
  }
  void TearDown() override {
    Platform::setKind(PlatformKind::Other);
    setAdvertClient(nullptr);
  }
};

TEST_F(ClosingAdvert, ShowsTheFullScreenAdvertOnlyWhenAllowedAndLoaded) {
  struct Case {
    bool adReady, loaded;
    int shown;
    // An advert that is allowed but not loaded leaves adReady set, so the chance is kept for a
    // later closing; only one that was shown clears it.
    bool adReadyAfter;
  } cases[] = {{true, true, 1, false}, {true, false, 0, true}, {false, true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("adReady " + std::to_string(c.adReady) + ", loaded " + std::to_string(c.loaded));
    // The calls pile up over the cases, and the counts below are meant for one opening and one
    // closing.
    ads->calls.clear();
    ads->interstitialReady = c.loaded;
    toggleLongInventory();
    EXPECT_EQ(ads->count("showBanner"), 1) << "the banner shows while the panel is open";
    EXPECT_EQ(ads->count("showInterstitial"), 0) << "opening shows no full-screen advert";
    // Set between the opening and the closing, so that the frames of the opening tap cannot alter
    // what the closing finds.
    d->adReady = c.adReady;
    d->adTimer = 0;
    toggleLongInventory();
    EXPECT_EQ(ads->count("hideBanner"), 1);
    EXPECT_EQ(ads->count("showInterstitial"), c.shown);
    EXPECT_EQ(d->adReady, c.adReadyAfter);
  }
}

// ---- the chest panel ---------------------------------------------------------------------------------

using ChestPanelTest = GameWithInventory;

// The second chest is empty on purpose: all 14 buttons must be blanked, or the counts drawn for
// the first chest on buttons 1 and 8 would remain.
TEST_F(ChestPanelTest, ShowsOnlyTheChestTheCharacterStandsAtWhenItOpens) {
  chest& first = placeChest(heroAt() + Vec2{40, 0});
  chest& second = placeChest(heroAt() + Vec2{60, 0});
  put(first, 0, kStone2);
  put(first, 7, kWood5);
  standAt(first);
  toggleLongInventory();
  EXPECT_EQ(countText("chestButton1"), "2");
  EXPECT_EQ(countText("chestButton8"), "5");
  toggleLongInventory();

  standAt(second);  // an empty chest: 14 blank slots
  toggleLongInventory();
  for (int i = 1; i <= 14; ++i) {
    std::string b = "chestButton" + std::to_string(i);
    EXPECT_EQ(countText(b), "") << b;
    EXPECT_EQ(iconOf(b), d->blankTrans) << b;
  }
}

TEST_F(ChestPanelTest, MovesActOnTheChestShownEvenWhenAnotherIsAtHand) {
  // Two chests side by side: the overlap can name the other one while the panel is open.
  chest& shownChest = placeChest(heroAt() + Vec2{40, 0});
  chest& other = placeChest(heroAt() + Vec2{41.6f, 0});
  give(0, kWood5);
  standAt(shownChest);
  toggleLongInventory();
  // Only the chest at hand changes, not the panel. The drop must go to the chest whose items are
  // on screen, or the player would see one chest and fill another.
  standAt(other);
  h.drag("invButton1", "chestButton3");
  EXPECT_EQ(heldIn(shownChest, 2), kWood5);
  EXPECT_TRUE(other.empty(2));
  EXPECT_EQ(countText("chestButton3"), "5");
}

TEST_F(ChestPanelTest, ItemsPutInAChestAreThereWhenItIsOpenedAgain) {
  chest& box = placeChest(heroAt() + Vec2{40, 0});
  give(4, kStone2);
  standAt(box);
  toggleLongInventory();
  h.drag("invButton5", "chestButton2");
  // Closed and opened again, so the count read next is drawn from the chest's record and is not
  // left over from the drag.
  toggleLongInventory();
  EXPECT_TRUE(s->inventory.empty(4));
  toggleLongInventory();
  EXPECT_EQ(countText("chestButton2"), "2");
  h.drag("chestButton2", "invButton1");
  EXPECT_EQ(slot(0), kStone2);
  EXPECT_TRUE(box.empty(1));
  EXPECT_EQ(box.itemIndex[1], 0) << "an emptied chest slot keeps index 0";
}

// ---- counts on slots and recipe buttons ------------------------------------------------------------------

/// The game scene drawn as a player sees it, compared frame with frame: which pixels a change alters.
struct CountsDrawn : GameWithInventory {
  std::unique_ptr<Backend> backend = Backend::create({true, 1280, 720, "test"});
  using Mask = std::vector<bool>;

  // Renders without advancing the game, so two pictures differ only by what the test changed in
  // between.
  Pixmap draw() {
    backend->render(h.scene());
    return backend->capture();
  }
  // Both pictures must have the same size, since b is read at every index of a.
  static Mask changed(const Pixmap& a, const Pixmap& b) {
    Mask m(a.px.size());
    for (size_t i = 0; i < a.px.size(); ++i) m[i] = a.px[i] != b.px[i];
    return m;
  }
  /// The rows a mask covers, top to bottom (0 when empty).
  static int heightOf(const Mask& m, int w) {
    int top = -1, bottom = -1;
    for (size_t i = 0; i < m.size(); ++i)
      if (m[i]) {
        // Pixels lie row after row, so the index divided by the width is the row: at width 1280,
        // index 2570 is row 2, column 10. The first marked pixel therefore gives the top and the
        // last one the bottom.
        int y = int(i) / w;
        if (top < 0) top = y;
        bottom = y;
      }
    // Both end rows count: rows 10 to 14 are 5 high.
    return top < 0 ? 0 : bottom - top + 1;
  }
  /// The changed pixels that lie outside `r`.
  static int outside(const Mask& m, int w, const ScreenRect& r) {
    int n = 0;
    // A pixel is judged by its centre, hence the half added to column and row.
    for (size_t i = 0; i < m.size(); ++i)
      if (m[i] && !r.contains({float(int(i) % w) + 0.5f, float(int(i) / w) + 0.5f})) ++n;
    return n;
  }
  Text& countOf(const std::string& button) { return *h.get(button).child(1)->get<Text>(); }
};

// A count of five digits ran into the next slot ("12345699999"), and from "x100" a recipe's count
// covered the product's icon. Counts shrink into their places, staying at least half their size.
TEST_F(CountsDrawn, ALargeCountStaysInItsSlotAndOffTheProductsIcon) {
  ASSERT_NE(backend, nullptr);
  give(0, {"stone", 123456, 6});
  give(1, {"wood", 99999, 3});
  h.frames(1);
  const Pixmap large = draw();
  // The text is changed directly and no frame runs before the next picture, so only this count's
  // pixels differ. The neighbour's 99999 is in both pictures and cancels out.
  countOf("invButton1").text = "";
  const Pixmap none = draw();
  countOf("invButton1").text = "5";
  const Pixmap small = draw();
  const Mask count = changed(large, none);
  EXPECT_EQ(outside(count, large.w, h.get("invButton1").get<UiRect>()->screenRect()), 0)
      << "pixels of the count outside its slot";
  // Doubling the large count's height avoids halving in whole numbers: 9 rows against 17 pass as
  // 18, while 8 would fail as 16.
  EXPECT_GE(heightOf(count, large.w) * 2, heightOf(changed(small, none), large.w)) << "legible: at least half as tall";

  give(0, {"wood", 800, 3});  // a chest takes 8: x100
  // The second slot's wood would otherwise add to the total and the recipe would not read x100.
  give(1, {});
  toggleLongInventory();
  ASSERT_TRUE(shown("craftingInventorySelf"));
  h.frames(1);
  Object& chestRecipe = *s->craftingInventorySelf->child(0);  // "invBut1" of the own grid
  Text& recipeCount = *chestRecipe.child(1)->get<Text>();
  ASSERT_EQ(recipeCount.text, "x100");
  const Pixmap withCount = draw();
  recipeCount.text = "";
  const Pixmap bare = draw();
  // Each picture takes away one thing more, first the count and then the icon, so neighbouring
  // pairs give the pixels of each alone.
  chestRecipe.child(0)->hide();
  const Pixmap noIcon = draw();
  const Mask countPixels = changed(withCount, bare), iconPixels = changed(bare, noIcon);
  int covered = 0;
  // Adds 1 for a pixel that belongs to both masks, which is where the count lies over the icon.
  for (size_t i = 0; i < countPixels.size(); ++i) covered += countPixels[i] && iconPixels[i];
  EXPECT_EQ(covered, 0) << "pixels of the product's icon under the count";
  EXPECT_EQ(outside(countPixels, withCount.w, chestRecipe.get<UiRect>()->screenRect()), 0);
}

}  // namespace
