// Mining and building in the real game scene, with its generated world, templates, popup and panels.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "editing/editFeedback.hpp"
#include "game/soundEffects.hpp"
#include "engine/Animator.hpp"
#include "engine/input.hpp"
#include "engine/Particles.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/scripted_random.hpp"
#include "world/SpawnerBlock.hpp"

namespace {

constexpr float kCell = 1.6f;

struct GameScene {
  Harness h;
  display* d = nullptr;
  stick* s = nullptr;
  Object* player = nullptr;

  GameScene() {
    {
      // A snow world: its kind is the generator's first draw.
      test_draws::ScriptedRandom snow{{test_draws::whole(0, 2, int(SpawnerBlock::WorldKind::Snow))}};
      h.load("Staza1");
    }
    h.frames(1);  // the controller shows the character
    d = display::main();
    player = d->player.get();
    s = player->get<stick>();
    standOnOpenGround();
    h.frames(30);  // the character lands
  }

  /// The highest object of the world container in a column (of that name, when one is given).
  Object* highest(int column, const std::string& name = "") {
    Object* top = nullptr;
    for (ObjectId id : h.scene().objects())
      if (Object* o = resolveObject(id); o && o->parent() == d->blocksFolder.get() &&
                                         (name.empty() || o->name == name) &&
                                         std::lround(o->position().x / kCell) == column &&
                                         (!top || o->position().y > top->position().y))
        top = o;
    return top;
  }

  /// Sets the character above the column nearest the middle whose surface is snowy grass under open
  /// sky, level with the snowy grass two columns either side: ground fills the cells round its feet out
  /// to the edge of its reach. Where the generator puts hills, trees and animals depends on every draw
  /// made before.
  void standOnOpenGround() {
    for (int step = 0; step < 300; ++step) {
      int column = step % 2 ? -(step + 1) / 2 : step / 2;
      Object* top = highest(column);
      if (!top || top->name != "grassSnow(Clone)") continue;
      bool level = true;
      for (int dc : {-2, -1, 1, 2}) {
        Object* side = highest(column + dc, "grassSnow(Clone)");
        level = level && side && std::fabs(side->position().y - top->position().y) < 0.1f;
      }
      if (!level) continue;
      Vec2 at = top->position().xy();
      player->setPosition(Vec3(at.x, at.y + kCell / 2 + 1.5f, 0));
      d->object().setPosition(Vec3(at.x, at.y + 3, -10));
      return;
    }
    ADD_FAILURE() << "no open, level snowy grass in the world";
  }

  /// The world object of that name in the cell (column, row), or nullptr.
  Object* at(const std::string& name, int column, int row) {
    for (ObjectId id : h.scene().objects()) {
      Object* o = resolveObject(id);
      if (o && !o->removing() && o->name == name && std::lround(o->position().x / kCell) == column &&
          std::lround(o->position().y / kCell) == row)
        return o;
    }
    return nullptr;
  }
  int count(const std::string& name) {
    int n = 0;
    for (ObjectId id : h.scene().objects())
      if (Object* o = resolveObject(id); o && !o->removing() && o->name == name) ++n;
    return n;
  }
  /// The cell the character's feet stand on.
  Vec2 groundCell() {
    Vec3 p = player->position();
    return {std::round(p.x / kCell) * kCell, std::round((p.y - 1.45f - 0.8f) / kCell) * kCell};
  }
  int minedSounds() {
    int n = 0;
    for (const PlayedSound& p : h.audio().played())
      if (p.channel == d->aSource[0]->channel() && p.clip == d->soundClips[3]) ++n;
    return n;
  }
  std::string popupText() { return d->blockError->child(1)->get<Text>()->text; }
  /// An empty cell beside the character's head, within reach.
  std::optional<Vec2> emptyCellNearHead() {
    Vec3 p = player->position();
    for (int dc : {1, -1, 2, -2})
      for (int dr : {0, 1}) {
        Vec2 c{(std::round(p.x / kCell) + float(dc)) * kCell, (std::round(p.y / kCell) + float(dr)) * kCell};
        if (h.scene().physics().overlapCircle(c, 0.75f).empty() && (c - p.xy()).length() < 3.9f) return c;
      }
    return std::nullopt;
  }
  editFeedback& feedback() { return *d->object().get<editFeedback>(); }
};

TEST(Staza1Mining, DiggingTheGroundUnderTheCharacter) {
  GameScene g;
  Vec2 ground = g.groundCell();
  int column = int(std::lround(ground.x / kCell)), row = int(std::lround(ground.y / kCell));
  ObjectRef block = g.at("grassSnow(Clone)", column, row);
  ASSERT_TRUE(block) << "in a snow world the character stands on snowy grass";
  int drops = g.count("grassItem(Clone)");
  g.h.tapWorld(ground);
  EXPECT_FALSE(block);
  EXPECT_EQ(g.count("grassItem(Clone)"), drops + 1);
  EXPECT_EQ(g.minedSounds(), 1);
}

TEST(Staza1Mining, ATapOnTheCharacterMinesTheTrunkItStandsInFrontOf) {
  GameScene g;
  Vec2 trunk = g.groundCell() + Vec2{0, kCell};  // behind the character's legs
  Object& wood = g.h.scene().instantiate(*g.d->blocks[3], trunk);
  wood.setParent(g.d->blocksFolder.get(), true);
  wood.show();
  ObjectRef block = &wood;
  g.h.frames(2);
  Vec2 onBoth{g.player->position().x, trunk.y};  // on the character's body and on the trunk
  ASSERT_LT(std::fabs(onBoth.x - trunk.x), kCell / 2);
  g.h.tapWorld(onBoth);
  EXPECT_FALSE(block) << "the trunk behind the character is mined";
  EXPECT_EQ(g.minedSounds(), 1);
}

TEST(Staza1Mining, TheOpenPausePanelKeepsItsTouchesOffTheWorld) {
  GameScene g;
  Vec2 ground = g.groundCell();
  int column = int(std::lround(ground.x / kCell)), row = int(std::lround(ground.y / kCell));
  ObjectRef block = g.at("grassSnow(Clone)", column, row);
  ASSERT_TRUE(block);
  g.d->pauseUI->show();
  // The panel covers the screen; the ground under the character lies behind it, within reach.
  g.h.tapWorld(ground);
  EXPECT_TRUE(block);
  EXPECT_EQ(g.minedSounds(), 0);
  g.d->pauseUI->hide();
  g.h.tapWorld(ground);
  EXPECT_FALSE(block);
}

TEST(Staza1Mining, StoneNeedsAPickaxe) {
  GameScene g;
  // Clear the column under the character down to its first stone, and stand the character on it.
  Vec2 ground = g.groundCell();
  int column = int(std::lround(ground.x / kCell));
  int row = int(std::lround(ground.y / kCell));
  Object* stone = nullptr;
  for (int r = row; r > row - 12 && !stone; --r) {
    stone = g.at("stone(Clone)", column, r);
    if (stone) break;
    for (ObjectId id : g.h.scene().objects())
      if (Object* o = resolveObject(id); o && o->parent() == g.d->blocksFolder.get() &&
                                         std::lround(o->position().x / kCell) == column &&
                                         std::lround(o->position().y / kCell) == r)
        g.h.scene().remove(*o);
  }
  ASSERT_NE(stone, nullptr);
  ObjectRef stoneRef = stone;
  Vec2 at = stone->position().xy();
  g.player->setPosition(Vec3(at.x, at.y + kCell / 2 + 1.5f, 0));
  g.d->object().setPosition(Vec3(at.x, at.y + 3, -10));
  g.h.frames(2);

  g.h.tapWorld(at);
  EXPECT_TRUE(stoneRef);
  EXPECT_TRUE(g.d->blockError->shown());
  EXPECT_EQ(g.popupText(), "You have to craft with a pickaxe!");
  EXPECT_EQ(g.minedSounds(), 1);

  ASSERT_TRUE(g.s->inputItemInInventory("woodPickaxe", catalogue::indexOfItem("woodPickaxe")));
  g.d->globalItemSelected = 0;
  g.h.tapWorld(at);
  EXPECT_FALSE(stoneRef);
  EXPECT_EQ(g.count("stoneItem(Clone)"), 1);
}

TEST(Staza1Mining, BuildingTheSelectedBlockInAnEmptyCell) {
  GameScene g;
  ASSERT_TRUE(g.s->inputItemInInventory("stone", 6));
  g.d->globalItemSelected = 0;
  std::optional<Vec2> empty = g.emptyCellNearHead();
  ASSERT_TRUE(empty);
  Vec2 cell = *empty;
  g.h.tapWorld(cell);
  int column = int(std::lround(cell.x / kCell)), row = int(std::lround(cell.y / kCell));
  Object* built = g.at("stone(Clone)", column, row);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->parent(), g.d->blocksFolder.get());
  EXPECT_TRUE(g.s->inventory.empty(0));
  Object* countText = g.d->inventoryShortButtons[0]->child(1);
  EXPECT_EQ(countText->get<Text>()->text, "") << "the short bar shows the slot used up";
}

// ---- what mining and building look like ---------------------------------------------------------

TEST(Staza1Feedback, MiningSwingsTheArmAndThrowsChipsInTheBlocksOwnColours) {
  GameScene g;
  Vec2 ground = g.groundCell();
  Object* block = g.at("grassSnow(Clone)", int(std::lround(ground.x / kCell)), int(std::lround(ground.y / kCell)));
  ASSERT_NE(block, nullptr);
  std::set<uint32_t> own;
  for (uint32_t px : SpriteSheet::global().info(block->get<SpriteRenderer>()->sprite).pixels.px) own.insert(px | 0xFF000000u);
  Particles& chips = *g.feedback().chips.get();
  ASSERT_EQ(chips.alive(), 0);

  g.h.tapWorld(ground);
  EXPECT_EQ(g.s->anim.get()->current(), kMineTrigger);
  ASSERT_EQ(chips.alive(), g.feedback().chipsPerBlock);
  for (int i = 0; i < chips.object().childCount(); ++i) {
    const Object* chip = chips.object().child(i);
    if (!chip->shown()) continue;
    Color c = chip->get<SpriteRenderer>()->color;
    uint32_t px = rgba(int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)));
    EXPECT_TRUE(own.count(px)) << "a chip not in the block's colours";
  }
  g.h.frames(60);
  EXPECT_EQ(chips.alive(), 0) << "chips are gone within a second";
}

TEST(Staza1Feedback, ANewBlockPopsIntoPlace) {
  GameScene g;
  ASSERT_TRUE(g.s->inputItemInInventory("stone", 6));
  g.d->globalItemSelected = 0;
  std::optional<Vec2> cell = g.emptyCellNearHead();
  ASSERT_TRUE(cell);
  Particles& pops = *g.feedback().pops.get();
  g.h.tapWorld(*cell);
  ASSERT_EQ(pops.alive(), 1);
  const Object* pop = nullptr;
  for (int i = 0; i < pops.object().childCount(); ++i)
    if (pops.object().child(i)->shown()) pop = pops.object().child(i);
  ASSERT_NE(pop, nullptr);
  Object* built = g.at("stone(Clone)", int(std::lround(cell->x / kCell)), int(std::lround(cell->y / kCell)));
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(pop->get<SpriteRenderer>()->sprite, built->get<SpriteRenderer>()->sprite);
  EXPECT_GT(pop->localScale().x, 1.0f) << "it starts larger and settles";
  g.h.frames(20);
  EXPECT_EQ(pops.alive(), 0);
}

TEST(Staza1Feedback, TheTargetCellIsOutlinedOnlyWithinReachAndOffTheControls) {
  GameScene g;
  Object& frame = *g.feedback().outline.get();
  Camera& cam = *g.h.scene().mainCamera();
  Vec2 ground = g.groundCell();
  auto hoverAt = [&](Vec2 world) {
    Input::hoverMove(cam.worldToScreen(world));
    g.h.frames(1);
  };
  hoverAt(ground + Vec2{0.3f, -0.2f});  // anywhere inside the block
  ASSERT_TRUE(frame.shown());
  EXPECT_NEAR(frame.position().x, ground.x, 1e-4);
  EXPECT_NEAR(frame.position().y, ground.y, 1e-4);
  hoverAt(ground + Vec2{6 * kCell, 0});
  EXPECT_FALSE(frame.shown()) << "out of reach";
  std::optional<Vec2> empty = g.emptyCellNearHead();
  ASSERT_TRUE(empty);
  hoverAt(*empty);
  EXPECT_FALSE(frame.shown()) << "an empty cell with nothing to build";
  Input::hoverMove(g.h.get("jumpButton").get<UiRect>()->screenRect().centre());
  g.h.frames(1);
  EXPECT_FALSE(frame.shown()) << "over an on-screen control";

  // A touch screen has no resting pointer: the touched cell flashes, then the frame goes.
  Input::hoverMove({0, 0}, false);
  g.h.tapWorld(ground);
  EXPECT_TRUE(frame.shown());
  EXPECT_NEAR(frame.position().x, ground.x, 1e-4);
  g.h.seconds(0.5f);
  EXPECT_FALSE(frame.shown());
}

TEST(Staza1Feedback, TheOutlineMarksTheCellsATapMinesAndNoOther) {
  // Every block round the character, near and just past its reach: the frame under a resting mouse,
  // and the flash of a touch, show exactly where the touch mines.
  GameScene g;
  Object& frame = *g.feedback().outline.get();
  Camera& cam = *g.h.scene().mainCamera();
  Vec2 ground = g.groundCell();
  Vec2 hero = g.player->position().xy();
  struct Cell {
    Vec2 at;
    float distance;
    bool outlined;
  };
  std::vector<Cell> cells;
  for (int dc = -3; dc <= 3; ++dc)
    for (int dr = 0; dr >= -2; --dr) {
      Vec2 at = ground + Vec2{float(dc) * kCell, float(dr) * kCell};
      if (dc == 0 || g.h.scene().physics().overlapCircle(at, 0.3f).empty()) continue;  // keep the feet's column
      Input::hoverMove(cam.worldToScreen(at + Vec2{0.4f, 0.3f}));
      g.h.frames(1);
      cells.push_back({at, (at - hero).length(), frame.shown()});
    }
  int nearTheEdge[2] = {0, 0};  // within a cell of the reach: outlined, not outlined
  for (const Cell& c : cells)
    if (std::fabs(c.distance - 4.0f) < kCell / 2) ++nearTheEdge[c.outlined ? 0 : 1];
  EXPECT_GT(nearTheEdge[0], 0);
  EXPECT_GT(nearTheEdge[1], 0);

  Input::hoverMove({0, 0}, false);  // a touch screen
  for (const Cell& c : cells) {
    int before = g.minedSounds();
    g.h.tapWorld(c.at);
    bool mined = g.minedSounds() > before;
    EXPECT_EQ(c.outlined, mined) << "cell at " << c.at.x << "," << c.at.y << ", " << c.distance << " away";
    EXPECT_EQ(frame.shown(), mined) << "the touch's flash, " << c.distance << " away";
    g.h.seconds(0.5f);
  }
}

}  // namespace
