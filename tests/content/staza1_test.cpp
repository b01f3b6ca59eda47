// The game scene as the content builds it: the objects the controller's fields name, the slot buttons
// and panels in the structure the inventory code relies on, the popup and fade animations, and a whole
// first day up to nightfall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ui_kit.hpp"
#include "engine/Animator.hpp"
#include "engine/input.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "living/deleteArea.hpp"
#include "inventory/inventoryUI.hpp"
#include "game/cameraFollow.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"
#include "world/SpawnerBlock.hpp"

namespace {

// Loads a new game scene before each test but asks for no frames itself, so tests that need the
// game running call h.frames first. The controller pointer belongs to the loaded scene and must be
// fetched again after another load. If it is missing, the fatal check in SetUp keeps the test body
// from running.
struct GameScene : ::testing::Test {
  Harness h{7};
  display* d = nullptr;
  void SetUp() override {
    h.load("Staza1");
    d = display::main();
    ASSERT_NE(d, nullptr);
  }
  Object& named(const std::string& n) { return h.get(n); }
  /// Depth-first: whether `o` lies under `ancestor`.
  static bool under(const Object* o, const Object* ancestor) {
    // The walk starts at the parent, so an object does not count as lying under itself, and a null
    // object gives false.
    for (const Object* p = o ? o->parent() : nullptr; p; p = p->parent())
      if (p == ancestor) return true;
    return false;
  }
};

TEST_F(GameScene, IsBuiltInTheOrderItsBehavioursRelyOn) {
  const auto& ids = h.scene().objects();
  ASSERT_GT(ids.size(), 5000u);
  EXPECT_EQ(resolveObject(ids[0])->name, "Main Camera");
  EXPECT_EQ(resolveObject(ids[1])->name, "blocksFolder");
  Object* folder = d->blocksFolder.get();
  size_t generator = 0;
  for (size_t i = 0; i < ids.size(); ++i)
    if (resolveObject(ids[i])->get<SpawnerBlock>()) generator = i;
  // Zero also stands for "not found", so this check covers a missing generator as well as one made
  // before the camera and the folder.
  ASSERT_GT(generator, 1u);
  // Whatever comes after the generator in creation order must hang somewhere below the blocks
  // folder, at any depth.
  for (size_t i = generator + 1; i < ids.size(); ++i) {
    Object* o = resolveObject(ids[i]);
    ASSERT_TRUE(under(o, folder)) << o->name << " was made after the generator outside the world";
  }
  EXPECT_GT(folder->childCount(), 5000);
  EXPECT_EQ(h.scene().mainCamera()->halfHeight, 9);
  EXPECT_FLOAT_EQ(d->object().position().z, -10);
}

TEST_F(GameScene, TheControllerHoldsTheObjectsNamedAfterItsFields) {
  struct Case {
    ObjectRef ref;
    const char* name;
  } cases[] = {{d->blocksFolder, "blocksFolder"},     {d->invSelect, "invSelect"},
               {d->longInventory, "longInventory"},   {d->chestInventory, "ChestInventory"},
               {d->craftingInventory, "craftingInventory"}, {d->movObjectIndicator, "movObjectIndicator"},
               {d->jumpButton, "jumpButton"},         {d->pauseUI, "pauseUI"},
               {d->gameEndUI, "gameEndUI"},           {d->fadeSleep, "fadeSleep"},
               {d->bg, "bg"},                         {d->effects, "effects"},
               {d->blockError, "blockError"},         {d->selectedCharacter, "stick"}};
  for (const Case& c : cases) {
    // Stops here on an empty reference, which the next line would otherwise follow.
    ASSERT_TRUE(c.ref) << c.name;
    EXPECT_EQ(c.ref->name, c.name);
  }
  EXPECT_EQ(d->dayText->object().name, "dayText");
  EXPECT_EQ(d->dayText->text, "DAY 1");
  EXPECT_EQ(d->clockText->object().name, "clockText");
  EXPECT_EQ(d->clockText->text, "01:00 PM");
  for (const char* hidden : {"longInventory", "ChestInventory", "craftingInventory", "craftingInventorySelf", "pauseUI",
                             "gameEndUI", "fadeSleep", "blockError", "savingBlock", "pauseButton2", "effects",
                             "movObjectIndicator", "stick", "stick2", "stick3"})
    EXPECT_FALSE(named(hidden).shownSelf()) << hidden;
  for (const char* shown : {"joystick", "jumpButton", "shortBar", "invSelect", "healthBar", "clockText", "dayText",
                            "pauseButton", "inventoryButton", "DeleteChecker", "bg", "sun", "moon", "oblaciGroup"})
    EXPECT_TRUE(named(shown).shownSelf()) << shown;
  // Items and blocks have equal counts; the world's edge test below also picks its creatures from
  // the blocks by fixed index, up to 62.
  EXPECT_EQ(d->items.size(), 74u);
  EXPECT_EQ(d->blocks.size(), 74u);
  EXPECT_EQ(d->soundClips.size(), 20u);
  EXPECT_EQ(d->characters.size(), 3u);
  EXPECT_EQ(d->doorSprite.size(), 4u);
  EXPECT_EQ(d->trapdoorSprite.size(), 2u);
  EXPECT_EQ(d->carrotSprite.size(), 2u);
  EXPECT_EQ(d->psenicaSprite.size(), 2u);
  EXPECT_EQ(d->swordsSprite.size(), 2u);
  EXPECT_TRUE(d->blankTrans.valid());
  EXPECT_EQ(named("moon").parent(), &d->object()) << "the moon stays fixed in the view";
  auto* follow = d->object().get<cameraFollow>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->sun.get(), &named("sun"));
  EXPECT_EQ(follow->oblaciGroup.get(), &named("oblaciGroup"));
}

TEST_F(GameScene, SlotButtonsInSlotOrderWithIconAndCount) {
  // The 21 slots split into 7 on the short bar and 14 in the long panel, in one running order.
  ASSERT_EQ(d->inventoryShortButtons.size(), 21u);
  Object& bar = named("shortBar");
  for (int i = 0; i < 21; ++i) {
    Object* b = d->inventoryShortButtons[size_t(i)].get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "invButton" + std::to_string(i + 1));
    ASSERT_NE(b->get<inventoryUI>(), nullptr);
    // Slot numbers count from 0 while names count from 1: invButton7 has number 6 and is the last
    // on the short bar, and invButton8 has number 7 and is the first in the long panel.
    EXPECT_EQ(b->get<inventoryUI>()->invNumber, i);
    ASSERT_GE(b->childCount(), 2);
    EXPECT_EQ(b->child(0)->get<Image>()->sprite, d->blankTrans);
    EXPECT_EQ(b->child(1)->get<Text>()->text, "");
    EXPECT_EQ(b->parent(), i < 7 ? &bar : d->longInventory.get());
    // The key is found by adding the slot index to Num1, so slot 2 answers to Num3. This needs the
    // number keys to be consecutive in the enum.
    if (i < 7) {
      EXPECT_EQ(b->get<Button>()->hotkeys, std::vector<Key>{Key(int(Key::Num1) + i)});
    }
  }
  EXPECT_EQ(d->invSelect->parent(), &bar) << "a sibling of the short-bar buttons";
  // Local positions can be compared directly because the marker and the first slot share a parent.
  EXPECT_EQ(d->invSelect->localPosition(), d->inventoryShortButtons[0]->localPosition());
  // The marker lies right over a slot button, so as a hit target it could take the tap meant for
  // the slot.
  EXPECT_FALSE(d->invSelect->get<Image>()->hitTarget);

  Object* chest = d->chestInventory.get();
  ASSERT_GE(chest->childCount(), 14) << "the chest panel's first direct children are its 14 slot buttons";
  for (int i = 0; i < chest->childCount(); ++i) {
    // Children past the slots, such as the title, must carry no slot component, or they would
    // count as further slots.
    if (i >= 14) {
      EXPECT_EQ(chest->child(i)->get<inventoryUI>(), nullptr) << "only 14 slot buttons, then its title";
      continue;
    }
    EXPECT_EQ(chest->child(i)->name, "chestButton" + std::to_string(i + 1));
    EXPECT_EQ(chest->child(i)->get<inventoryUI>()->invNumber, i);
  }
}

TEST_F(GameScene, CraftingPanelsHoldTheirRecipeButtons) {
  Object* table = d->craftingInventory.get();
  ASSERT_GE(table->childCount(), 2);
  // The table's recipes sit two levels down, in the first child of the panel's second child, so
  // reordering either level breaks this path.
  Object* grid = table->child(1)->child(0);
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->childCount(), 38);
  for (int i = 0; i < 38; ++i) {
    Object* b = grid->child(i);
    EXPECT_EQ(b->name, "invBut" + std::to_string(i + 1));
    ASSERT_GE(b->childCount(), 2);
    EXPECT_NE(b->child(0)->get<Image>(), nullptr);
    EXPECT_EQ(b->child(1)->get<Text>()->text, "");
  }
  Object& own = named("craftingInventorySelf");
  // Here the recipe buttons are the panel's own first children, with no grid in between as the
  // table panel has.
  EXPECT_EQ(own.child(0)->name, "invBut1");
  EXPECT_EQ(own.child(1)->name, "invBut2");
  // Compares addresses: the character must refer to this very panel, not to another one of the
  // same name.
  EXPECT_EQ(d->characters[0]->get<stick>()->craftingInventorySelf.get(), &own);
}

TEST_F(GameScene, ActionButtonsAndPanelsAsTheirCodeExpects) {
  ASSERT_EQ(d->uiButtons.size(), 5u);
  // Of the five action buttons just the second, index 1, is shown at the start.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d->uiButtons[size_t(i)]->shownSelf(), i == 1) << i;
  Object* pause = d->pauseUI.get();
  // These children are found by index, so their order matters as much as their names.
  EXPECT_EQ(pause->child(0)->name, "continueButton");
  EXPECT_EQ(pause->child(1)->name, "backButton");
  EXPECT_NE(named("pauseButton").get<Button>(), nullptr);
  EXPECT_EQ(named("pauseButton").get<Button>()->hotkeys.front(), Key::Escape);
  EXPECT_NE(named("pauseButton").parent()->name, "Canvas") << "the pause button sits in its own group";
  Object* popup = d->blockError.get();
  EXPECT_NE(popup->child(0)->get<Image>(), nullptr);
  EXPECT_NE(popup->child(1)->get<Text>(), nullptr);
  Object& health = named("healthBar");
  // With the pivot at x 0, scaling the width leaves the left end where it is: a scale of 0.5 would
  // cover just the left half.
  EXPECT_EQ(health.get<UiRect>()->pivot.x, 0) << "it shrinks towards its left end";
  EXPECT_FLOAT_EQ(health.localScale().x, 1);

  Object& killZone = named("DeleteChecker");
  auto* box = killZone.get<BoxCollider>();
  ASSERT_NE(box, nullptr);
  // As a trigger it detects what falls into it instead of giving it a floor to land on.
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(killZone.get<RigidBody>(), nullptr);
  EXPECT_EQ(killZone.position().xy(), (Vec2{0, -45}));
  EXPECT_EQ(box->size(), (Vec2{800, 10}));
  EXPECT_NE(killZone.get<deleteArea>(), nullptr);
  EXPECT_EQ(d->effects->child(0)->name, "explosion");
}

TEST_F(GameScene, TheCharacterStartsOnTheGeneratedWorld) {
  // The player is looked up after a frame has run, not straight after loading.
  h.frames(1);
  Object* hero = d->player.get();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->name, "stick");
  EXPECT_TRUE(hero->shown());
  // A cell is 1.6 high, so the character starts two cells above the centre of the surface cell.
  // With a surface row of 10 that is 16 + 3.2 = 19.2; after landing it should rest near 16 + 0.8 +
  // 1.45 = 18.25, where 0.8 is half a cell.
  EXPECT_NEAR(hero->position().y, d->middleVisinaSpawning * 1.6f + 3.2f, 0.2f);
  h.frames(120);
  // It lands on the column-0 surface: its feet a little above the top of that cell.
  EXPECT_NEAR(hero->position().y, d->middleVisinaSpawning * 1.6f + 0.8f + 1.45f, 0.3f);
}

TEST_F(GameScene, NumberKeysSelectShortBarSlots) {
  h.frames(1);
  // The key stays down for one whole frame so that the game sees the press, and is then released
  // in a frame of its own. Num3 selects index 2.
  Input::keyDown(Key::Num3);
  h.frames(1);
  Input::keyUp(Key::Num3);
  h.frames(1);
  EXPECT_EQ(d->globalItemSelected, 2);
  EXPECT_EQ(d->invSelect->localPosition(), d->inventoryShortButtons[2]->localPosition());
  // Tapping takes the other route to the same selection, here for the last slot of the short bar,
  // index 6.
  h.tap("invButton7");
  EXPECT_EQ(d->globalItemSelected, 6);
  EXPECT_EQ(d->invSelect->localPosition(), d->inventoryShortButtons[6]->localPosition());
}

TEST_F(GameScene, TheInventoryToggleOpensTheLongPanelWithOneSidePanel) {
  h.frames(1);
  h.tap("inventoryButton");
  EXPECT_TRUE(d->longInventory->shown());
  EXPECT_TRUE(named("craftingInventorySelf").shown());
  // The character's own crafting panel comes with the long inventory; the crafting table's panel
  // must stay closed, since the two are alternatives.
  EXPECT_FALSE(d->craftingInventory->shown());
  h.tap("inventoryButton");
  EXPECT_FALSE(d->longInventory->shown());
  EXPECT_FALSE(named("craftingInventorySelf").shown());
}

TEST_F(GameScene, PopupShowsItsMessageForAboutTwoSeconds) {
  h.frames(1);
  d->BlockPostError("You can't place block on that position");
  Object* popup = d->blockError.get();
  // Half a second in, the popup must be up with its text almost opaque; the next check comes 2.5
  // seconds after the message, when it must be gone.
  h.seconds(0.5f);
  EXPECT_TRUE(popup->shown());
  EXPECT_GT(popup->child(1)->get<Text>()->color.a, 0.9f);
  h.seconds(2.0f);
  EXPECT_FALSE(popup->shown());
}

TEST_F(GameScene, TheSleepFadeFadesInEachTimeItIsShown) {
  h.frames(1);
  Object* fade = d->fadeSleep.get();
  Image* picture = fade->get<Image>();
  // The second round shows that the fade starts again from clear, although the first round had
  // brought the picture to full opacity.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    fade->show();
    h.frames(1);
    EXPECT_LT(picture->color.a, 0.1f);
    h.seconds(2.0f);
    EXPECT_FLOAT_EQ(picture->color.a, 1);
    // Fading out must end with the object hidden, not merely transparent, or the next show would
    // have nothing to restart.
    fade->get<Animator>()->setTrigger("fadeOut");
    h.seconds(1.0f);
    EXPECT_FALSE(fade->shown());
  }
}

TEST_F(GameScene, TheDragPictureIsDrawnAboveThePanelsWhereTheFingerIs) {
  h.frames(1);
  Object* indicator = d->movObjectIndicator.get();
  Object& view = named("movObjectIndicatorView");
  // The picture exists twice: a sprite in the world, which the game moves and shows, and an image
  // on the canvas that copies it. The sprite set here gives the pair something to draw.
  indicator->get<SpriteRenderer>()->sprite = SpriteSheet::global().find("item/wood");
  indicator->show();
  Input::touchDown(3, {400, 300});
  h.frames(1);
  // The controller put the picture under the finger; the camera may have eased since, so the view
  // follows the picture where the camera sees it now.
  Vec2 at = view.get<UiRect>()->screenRect().centre();
  // Projecting the world position through the camera gives the screen point that the canvas image
  // has to match within half a pixel.
  Vec2 expected = h.scene().mainCamera()->worldToScreen(indicator->position().xy());
  EXPECT_NEAR(at.x, expected.x, 0.5f);
  EXPECT_NEAR(at.y, expected.y, 0.5f);
  // The wider margin of 40 pixels allows for the camera's movement since the touch was placed.
  EXPECT_NEAR(at.x, 400, 40);
  EXPECT_NEAR(at.y, 300, 40);
  EXPECT_GT(view.get<Image>()->color.a, 0.9f);
  // Children are drawn in order, so the last one lies above its siblings.
  EXPECT_EQ(view.parent()->childIds().back(), view.id()) << "drawn last";
  Input::touchUp(3, {400, 300});
  indicator->hide();
  h.frames(1);
  // Once the world sprite is hidden, the canvas image is blanked through its alpha on the next
  // frame.
  EXPECT_EQ(view.get<Image>()->color.a, 0);
}

// Animals and zombies walking, chasing or thrown past the first or the last column fell out of the world,
// and a save taken while one hung past the edge refused it at the next continue.
TEST_F(GameScene, TheWorldsEdgesHoldCreaturesAsWallsWouldAndTheSaveKeepsThem) {
  constexpr float kCell = grid::kCell;
  // The block field is an index into the controller's blocks, and outward is the direction of the
  // push: 1 to the right at the last column, -1 to the left at the first.
  const struct {
    const char* name;
    int block;
    int column;
    float outward;
  } cases[] = {{"pig", 55, grid::kLastColumn, 1}, {"zombie1", 62, grid::kFirstColumn, -1},
               {"chicken", 25, grid::kFirstColumn, -1}};
  Object* folder = d->blocksFolder.get();
  std::vector<ObjectRef> pushed;
  for (const auto& c : cases) {
    // Finds the highest object in the column, starting from the lowest row in case the column is
    // empty. Rounding x over the cell size turns a position into its column.
    float top = float(grid::kLowestRow) * kCell;
    for (int i = 0; i < folder->childCount(); ++i)
      if (Object* o = folder->child(i); std::lround(o->position().x / kCell) == c.column) top = std::max(top, o->position().y);
    // Dropped from three cells above whatever is highest. The zombie and the chicken share the
    // first column, and the zombie is already in the folder when the chicken is placed, so the
    // chicken starts three cells above the zombie instead of inside it.
    Object& o = h.scene().instantiate(*d->blocks[size_t(c.block)], Vec3(float(c.column) * kCell, top + 3 * kCell, 0));
    o.setParent(folder, true);
    o.show();
    // Kept as references, not raw pointers, because a creature that falls into the kill zone may
    // be gone by the time it is looked up.
    pushed.emplace_back(&o);
  }
  // Four seconds driven outwards, faster than any walk, as a chase or a blow would.
  for (int step = 0; step < 200; ++step) {
    // The push is renewed at each step, as contact with the edge or the creature's own behaviour
    // may change its speed. The vertical speed is kept, so it can still fall and land. Unhindered,
    // 6 units a second for 4 seconds would carry it 24 units.
    for (size_t i = 0; i < pushed.size(); ++i)
      if (Object* o = pushed[i].get())
        if (RigidBody* rb = o->get<RigidBody>()) rb->setVelocity({cases[i].outward * 6, rb->velocity().y});
    h.frames(1, 0.02f);
  }
  // Positions are cell centres, so the world ends half a cell beyond the centre of its outermost
  // column: a last column of 100 would end at 100.5 cells.
  const float leftEdge = (float(grid::kFirstColumn) - 0.5f) * kCell;
  const float rightEdge = (float(grid::kLastColumn) + 0.5f) * kCell;
  std::vector<Vec2> kept;
  for (size_t i = 0; i < pushed.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    Object* o = pushed[i].get();
    ASSERT_NE(o, nullptr) << "fell out of the world into the kill zone";
    Vec2 at = o->position().xy();
    EXPECT_GE(at.x, leftEdge);
    EXPECT_LE(at.x, rightEdge);
    EXPECT_GT(at.y, float(grid::kLowestRow) * kCell);
    // Positions are copied now, since they are compared with the creatures of the scene loaded
    // later.
    kept.push_back(at);
  }

  // The save has to be written while this scene is still loaded; the loadGame setting then makes
  // the next load continue from it.
  d->encodeData();
  h.store().setInt("loadGame", 1);
  h.load("Staza1");
  h.frames(1);
  ASSERT_TRUE(h.framesWhileLoading()) << "the world is built behind the loading cover";
  // The earlier pointer belonged to the scene that was just replaced.
  d = display::main();
  for (size_t i = 0; i < pushed.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    bool back = false;
    // Instantiated objects carry this suffix, so the pig is looked for as "pig(Clone)".
    const std::string name = std::string(cases[i].name) + "(Clone)";
    // The name alone is not enough, as the world may hold other creatures of the same kind; the
    // match must also lie within half a unit of the saved spot.
    for (int k = 0; k < d->blocksFolder->childCount(); ++k)
      if (Object* o = d->blocksFolder->child(k); o->name == name && (o->position().xy() - kept[i]).length() < 0.5f)
        back = true;
    EXPECT_TRUE(back) << "the continued game brings it back where it was";
  }
}

TEST(GameSceneDay, TheFirstNightfallBringsTheSecondDayCoinsAndZombies) {
  // Uses its own harness, not the fixture, because the coins must be stored before the scene
  // loads.
  Harness h(3);
  h.store().setInt("globalCoins", 40);
  h.load("Staza1");
  display* d = display::main();
  ASSERT_NE(d, nullptr);
  // Steps of 0.05 make this 122.5 seconds of play, enough to get from the 01:00 PM start past
  // nightfall.
  h.frames(2450, 0.05f);
  EXPECT_EQ(d->dayText->text, "DAY 2");
  EXPECT_NE(d->clockText->text.find("AM"), std::string::npos) << d->clockText->text;
  int coins = h.store().getInt("globalCoins", 0);
  // The night adds 70 to 89 coins to the stored ones, so 40 must become something from 110 to 129.
  EXPECT_GE(coins, 40 + 70);
  EXPECT_LE(coins, 40 + 89);
  int zombies = 0;
  for (int i = 0; i < d->blocksFolder->childCount(); ++i) {
    Object* z = d->blocksFolder->child(i);
    if (z->name != "zombie1(Clone)") continue;
    ++zombies;
    EXPECT_LT(z->position().y, 15.5f) << "it has fallen";
    EXPECT_NEAR(z->get<RigidBody>()->velocity().y, 0, 0.5f) << "and stands";
  }
  EXPECT_GE(zombies, 6);
  EXPECT_LE(zombies, 7);
  // The controller's own tally must agree with the zombies actually found in the blocks folder.
  EXPECT_EQ(d->zombiesCount, zombies);
}

}  // namespace
