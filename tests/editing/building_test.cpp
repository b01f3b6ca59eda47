// Building by touch: the cell a touch snaps to, the reach, and each placing rule allowed and refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/keyboard.hpp"
#include "editing/building.hpp"
#include "tests/editing/world_edit_fixture.hpp"

using namespace world_edit_test;

namespace {

// Compared with the popup's text as a whole, so a change of wording in the game has to be made
// here too.
constexpr const char* kCantPlace = "You can't place block on that position";
constexpr int kBuildSound = 2;

// ---- the cell of a point ---------------------------------------------------------------------------

struct SnapCase {
  // Points are world coordinates. The expected cell is given by its centre, not its index, so
  // column 2 reads 3.2.
  Vec2 point;
  Vec2 cell;
};

// GoogleTest prints the parameter through this operator; without it a failure would show raw
// bytes.
std::ostream& operator<<(std::ostream& os, const SnapCase& c) {
  return os << "(" << c.point.x << ", " << c.point.y << ")";
}

class CellOfPoint : public ::testing::TestWithParam<SnapCase> {};

// Measured in cells of 1.6, exact halves must go to the even number: -2.4 is -1.5 cells, which
// becomes -2 and gives -3.2. Next to a half the nearer cell wins, so 0.79 gives 0 and 0.81 gives
// 1.6.
TEST_P(CellOfPoint, HalvesGoToTheEvenNeighbour) {
  Vec2 c = building::cellCentreOf(GetParam().point);
  EXPECT_FLOAT_EQ(c.x, GetParam().cell.x);
  EXPECT_FLOAT_EQ(c.y, GetParam().cell.y);
}

INSTANTIATE_TEST_SUITE_P(Building, CellOfPoint,
                         ::testing::Values(SnapCase{{0.8f, 0}, {0, 0}},        // half a cell: column 0
                                           SnapCase{{2.4f, 0}, {3.2f, 0}},     // a cell and a half: column 2
                                           SnapCase{{-0.8f, -2.4f}, {0, -3.2f}},
                                           SnapCase{{-2.4f, 0.8f}, {-3.2f, 0}},
                                           SnapCase{{0.79f, 0.81f}, {0, 1.6f}},
                                           SnapCase{{4.0f, -1.7f}, {3.2f, -1.6f}}));  // 2.5 cells: column 2

/// Touches at x 0.8 and 2.4 build in the columns 0 and 2, through the camera and the whole frame.
TEST(Building, TouchesOnHalfCellsBuildInTheEvenColumn) {
  EditWorld w;
  // From here both cells are about 3.58 units away, inside the reach of four, and the character's
  // body is clear of them.
  w.playerAt = {1.6f, 3.2f};
  w.build();
  w.hold(6, 2);  // stone
  w.touch({0.8f, 0});
  w.touch({2.4f, 0});
  auto stones = w.named("stone(Clone)");
  ASSERT_EQ(stones.size(), 2u);
  EXPECT_NEAR(stones[0]->position().x, 0, 1e-4f);
  EXPECT_NEAR(stones[1]->position().x, 3.2f, 1e-4f);
  for (Object* o : stones) {
    EXPECT_NEAR(o->position().y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(o->position().z, 0);
    EXPECT_EQ(o->parent(), w.folder);
    EXPECT_TRUE(o->shown());
  }
  EXPECT_EQ(w.heldCount(), 0);
  // Using the last stone must also empty the slot, not just bring its count to zero.
  EXPECT_TRUE(w.s->inventory.empty(0));
  EXPECT_EQ(w.sounds(), (std::vector<int>{kBuildSound, kBuildSound}));
}

// ---- reach ----------------------------------------------------------------------------------------

struct ReachCase {
  float playerHeight;  // the character stands straight above the cell (0, 0)
  bool builds;
};

std::ostream& operator<<(std::ostream& os, const ReachCase& c) { return os << "player at height " << c.playerHeight; }

class BuildReach : public ::testing::TestWithParam<ReachCase> {};

// With the character straight above the cell, the height is the distance, so the cases sit right
// at the limit: 3.99 builds and 4.0 itself is refused. A torch needs no ground, so only the
// distance can decide.
TEST_P(BuildReach, OnlyLessThanFourUnits) {
  EditWorld w;
  w.playerAt = {0, GetParam().playerHeight};
  w.build();
  w.hold(9);  // torch
  w.touch({0, 0});
  EXPECT_EQ(w.count("torch(Clone)"), GetParam().builds ? 1 : 0);
  EXPECT_EQ(w.heldCount(), GetParam().builds ? 0 : 1);
  EXPECT_EQ(w.sounds().size(), GetParam().builds ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Building, BuildReach, ::testing::Values(ReachCase{3.99f, true}, ReachCase{4.0f, false}));

// ---- placing rules -------------------------------------------------------------------------------------

struct Ground {
  // Column and row count cells from the origin: {6, 1, 1} puts block 6 at (1.6, 1.6).
  int index, column, row;
};

// `built` and `message` together give three outcomes: built without a popup, refused with one, and
// refused silently when both are null.
struct PlaceCase {
  const char* name;
  int item;                   // the selected item's index
  std::vector<Ground> world;  // blocks already standing
  Vec2 touch;
  const char* built;          // the object expected in the touched cell, or nullptr
  const char* message;        // the popup's text, or nullptr for a silent outcome
};

std::ostream& operator<<(std::ostream& os, const PlaceCase& c) { return os << c.name; }

class PlacingRule : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacingRule, AllowsOrRefuses) {
  const PlaceCase& c = GetParam();
  EditWorld w;
  // The player stands 3.2 to the left of the touched cell, so it is in reach, and a bed placed
  // there extends to the right, into column 1.
  w.playerAt = {-3.2f, 1.6f};
  w.build();
  for (const Ground& g : c.world) w.block(g.index, g.column, g.row);
  w.hold(c.item, 3);
  // Counted after the ground is laid and before the touch, so a refusal must leave the total
  // unchanged. This also catches a stray object under another name.
  size_t before = w.h.scene().objectCount();
  w.touch(c.touch);

  if (c.built) {
    auto made = w.named(std::string(c.built) + "(Clone)");
    ASSERT_EQ(made.size(), 1u);
    Vec2 cell = building::cellCentreOf(c.touch);
    EXPECT_NEAR(made[0]->position().x, cell.x, 1e-4f);
    EXPECT_NEAR(made[0]->position().y, cell.y, 1e-4f);
    EXPECT_EQ(made[0]->parent(), w.folder);
    EXPECT_EQ(w.heldCount(), 2);
    EXPECT_EQ(w.sounds(), std::vector<int>{kBuildSound});
  } else {
    EXPECT_EQ(w.h.scene().objectCount(), before);
    EXPECT_EQ(w.heldCount(), 3) << "a refused build keeps the item";
    EXPECT_TRUE(w.sounds().empty());
  }
  // Checked both ways: a successful build and a silent refusal need the popup to stay hidden.
  EXPECT_EQ(w.popupShown(), c.message != nullptr);
  if (c.message) {
    EXPECT_EQ(w.popupText(), c.message);
  }
}

// The touched cell is (0, 1); its ground is the cell (0, 0).
const Vec2 kCellAboveGround{0, 1.6f};

// What lies below decides how a refusal looks: a door over nothing brings the popup, while a door
// over a torch is refused silently. The lambda names each test after its case, so the names must
// be unique and valid as GoogleTest names.
INSTANTIATE_TEST_SUITE_P(
    Building, PlacingRule,
    ::testing::Values(
        PlaceCase{"SaplingOnDirt", 13, {{0, 0, 0}}, kCellAboveGround, "grana", nullptr},
        PlaceCase{"SaplingOnGrass", 13, {{12, 0, 0}}, kCellAboveGround, "grana", nullptr},
        PlaceCase{"SaplingOnSnowRefused", 13, {{49, 0, 0}}, kCellAboveGround, nullptr, kCantPlace},
        PlaceCase{"SaplingOnSandRefused", 13, {{14, 0, 0}}, kCellAboveGround, nullptr, kCantPlace},
        PlaceCase{"SaplingInTheAirRefused", 13, {}, kCellAboveGround, nullptr, kCantPlace},
        PlaceCase{"CarrotOnDirt", 18, {{0, 0, 0}}, kCellAboveGround, "carrot", nullptr},
        PlaceCase{"CarrotOnStoneRefused", 18, {{6, 0, 0}}, kCellAboveGround, nullptr, kCantPlace},
        PlaceCase{"WheatOnGrass", 19, {{12, 0, 0}}, kCellAboveGround, "psenica", nullptr},
        PlaceCase{"WheatOnSandRefused", 19, {{14, 0, 0}}, kCellAboveGround, nullptr, kCantPlace},
        PlaceCase{"DesertSaplingOnSand", 53, {{14, 0, 0}}, kCellAboveGround, "granaDesert", nullptr},
        PlaceCase{"DesertSaplingOnDirtRefused", 53, {{0, 0, 0}}, kCellAboveGround, nullptr, kCantPlace},
        PlaceCase{"DoorOnStone", 17, {{6, 0, 0}}, kCellAboveGround, "door", nullptr},
        PlaceCase{"Door2OnDirt", 64, {{0, 0, 0}}, kCellAboveGround, "door2", nullptr},
        PlaceCase{"DoorInTheAirRefused", 17, {}, kCellAboveGround, nullptr, kCantPlace},
        PlaceCase{"DoorOnATorchSilentlyRefused", 17, {{9, 0, 0}}, kCellAboveGround, nullptr, nullptr},
        PlaceCase{"SignOnStone", 24, {{6, 0, 0}}, kCellAboveGround, "sign", nullptr},
        PlaceCase{"SignOnAChestSilentlyRefused", 24, {{1, 0, 0}}, kCellAboveGround, nullptr, nullptr},
        PlaceCase{"TorchInTheAir", 9, {}, kCellAboveGround, "torch", nullptr},
        PlaceCase{"LadderInTheAir", 21, {}, kCellAboveGround, "merdevine", nullptr},
        PlaceCase{"GrassItemMakesDirt", 0, {}, kCellAboveGround, "dirt", nullptr},
        PlaceCase{"BedOnStoneRightwards", 27, {{6, 0, 0}}, kCellAboveGround, "bed", nullptr},
        PlaceCase{"BedWithTheNextCellTakenRefused", 27, {{6, 0, 0}, {6, 1, 1}}, kCellAboveGround, nullptr,
                  kCantPlace},
        PlaceCase{"BedInTheAirRefused", 27, {}, kCellAboveGround, nullptr, kCantPlace},
        PlaceCase{"BedOnATorchSilentlyRefused", 27, {{9, 0, 0}}, kCellAboveGround, nullptr, nullptr},
        PlaceCase{"FoodNeverPlaced", 4, {}, kCellAboveGround, nullptr, nullptr},
        PlaceCase{"CarrotIsPlacedThoughEdible", 18, {{12, 0, 0}}, kCellAboveGround, "carrot", nullptr},
        PlaceCase{"ToolNeverPlaced", 61, {}, kCellAboveGround, nullptr, nullptr},
        PlaceCase{"GunpowderNeverPlaced", 29, {}, kCellAboveGround, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The first touch finds an empty slot, the second a stone with a count of zero. Both must leave
// the world alone.
TEST(Building, AnEmptySlotOrACountOfZeroBuildsNothing) {
  EditWorld w;
  w.build();
  w.touch({0, 0});
  w.hold(6, 0);
  w.touch({0, 0});
  EXPECT_EQ(w.count("stone(Clone)"), 0);
  EXPECT_TRUE(w.sounds().empty());
}

// ---- beds and stairs face the player ------------------------------------------------------------------

struct FacingCase {
  const char* name;
  int item;
  float playerX;     // the touched cell is (0, 1), over a stone at (0, 0)
  bool mirrored;
};

std::ostream& operator<<(std::ostream& os, const FacingCase& c) { return os << c.name; }

class PlacedFacing : public ::testing::TestWithParam<FacingCase> {};

TEST_P(PlacedFacing, MirroredByThePlayersSide) {
  const FacingCase& c = GetParam();
  EditWorld w;
  w.playerAt = {c.playerX, 1.6f};
  w.build();
  w.block(6, 0, 0);
  w.hold(c.item);
  w.touch(kCellAboveGround);
  auto made = w.named(catalogue::blockName(c.item) + "(Clone)");
  ASSERT_EQ(made.size(), 1u);
  // Mirroring shows as a negative x scale whose size stays 1. Beds and stairs turn opposite ways:
  // a bed is mirrored when it is left of the player, stairs when they are right of the player.
  EXPECT_EQ(made[0]->localScale().x < 0, c.mirrored);
  EXPECT_FLOAT_EQ(std::fabs(made[0]->localScale().x), 1);
}

INSTANTIATE_TEST_SUITE_P(Building, PlacedFacing,
                         ::testing::Values(FacingCase{"BedRightOfThePlayer", 27, -3.2f, false},
                                           FacingCase{"BedLeftOfThePlayer", 27, 3.2f, true},
                                           FacingCase{"StairsRightOfThePlayer", 22, -3.2f, true},
                                           FacingCase{"StairsLeftOfThePlayer", 22, 3.2f, false},
                                           FacingCase{"StoneStairsRightOfThePlayer", 65, -3.2f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the player on the right, the bed stretches from column 0 into column -1. A stone in column
// 1 is then no obstacle, while one in column -1 refuses the bed with the popup. Trying both sides
// shows that only the cell the bed will cover has to be free.
TEST(Building, ABedLeftOfThePlayerNeedsTheCellToItsLeft) {
  for (int column : {1, -1}) {  // a stone beside the touched cell (0, 1), right or left of it
    EditWorld w;
    w.playerAt = {3.2f, 1.6f};
    w.build();
    w.block(6, 0, 0);
    w.block(6, column, 1);
    w.hold(27);
    w.touch(kCellAboveGround);
    EXPECT_EQ(w.count("bed(Clone)"), column == 1 ? 1 : 0) << "stone in column " << column;
    EXPECT_EQ(w.popupShown(), column == -1);
  }
}

// ---- what building does to the new object ----------------------------------------------------------

TEST(Building, PlacedWoodIsSolid) {
  EditWorld w;
  w.build();
  ASSERT_TRUE(w.d->blocks[3]->name == "wood");
  w.hold(3);
  w.touch({0, 0});
  auto wood = w.named("wood(Clone)");
  ASSERT_EQ(wood.size(), 1u);
  // Building must change the collider of the new object only. The trunk below is made afterwards,
  // so it would turn out solid too if the shared template had been changed.
  for (Collider* c : wood[0]->getAll<Collider>()) EXPECT_FALSE(c->isTrigger());
  // A trunk made by other code keeps the template's walk-through collider.
  Object& trunk = w.block(3, 3, 0);
  EXPECT_TRUE(trunk.get<Collider>()->isTrigger());
}

TEST(Building, ANewChestStartsEmpty) {
  // A chest template that comes with something in it: placing must empty it.
  Template filled = *TestTemplates::get().blocks[1];
  // The original function is copied and captured by value. If the new function called filled.build
  // instead, it would call itself without end.
  auto base = filled.build;
  filled.build = [base](Object& o) {
    base(o);
    chest* c = o.get<chest>();
    c->itemName[0] = "stone";
    c->itemValue[0] = 4;
    c->itemIndex[0] = 6;
  };
  EditWorld w;
  w.build();
  // The table gets a plain pointer to the local template, which is declared before `w` and so
  // outlives it. The swap has to come before the touch that places the chest.
  w.d->blocks[1] = &filled;
  w.hold(1);
  w.touch({0, 0});
  auto chests = w.named("chest(Clone)");
  ASSERT_EQ(chests.size(), 1u);
  chest* c = chests[0]->get<chest>();
  ASSERT_NE(c, nullptr);
  // Value and index are checked beside empty(), so a slot that merely counts as empty while
  // keeping old numbers fails.
  for (int i = 0; i < ChestSlots::kSlots; ++i) {
    EXPECT_TRUE(c->empty(i));
    EXPECT_EQ(c->itemValue[size_t(i)], 0);
    EXPECT_EQ(c->itemIndex[size_t(i)], 0);
  }
}

TEST(Building, ASignOpensTheKeyboardWithItsText) {
  EditWorld w;
  w.build();
  w.block(6, 0, 0);
  w.hold(24);
  w.touch(kCellAboveGround);
  auto signs = w.named("sign(Clone)");
  ASSERT_EQ(signs.size(), 1u);
  // The touch that places the sign must also open the keyboard. Its state is read through static
  // functions, so keyboardOpen() is what ties it to this particular sign.
  EXPECT_TRUE(TextKeyboard::visible());
  EXPECT_EQ(TextKeyboard::text(), "");
  EXPECT_TRUE(TextKeyboard::options().singleLine);
  EXPECT_EQ(TextKeyboard::options().characterLimit, 20);
  EXPECT_TRUE(signs[0]->get<sign>()->keyboardOpen());
}

// ---- fences ---------------------------------------------------------------------------------------------

struct FenceKind {
  const char* name;
  // Block indices: `post` is what the player holds and places, `piece` the link that building adds
  // between two neighbouring posts.
  int post, piece;
};

std::ostream& operator<<(std::ostream& os, const FenceKind& k) { return os << k.name; }

class Fences : public ::testing::TestWithParam<FenceKind> {};

// Posts go into columns -1 and 1 first, too far apart to link. Filling the gap must then make two
// pieces with one touch, at the half-cell points -0.8 and 0.8. After that the middle post is
// touched with empty hands and again with a pickaxe.
TEST_P(Fences, JoinTheirNeighboursAndPartWhenMined) {
  const FenceKind& k = GetParam();
  const std::string post = std::string(catalogue::blockName(k.post)) + "(Clone)";
  const std::string piece = std::string(catalogue::blockName(k.piece)) + "(Clone)";
  EditWorld w;
  w.playerAt = {0, 3.2f};
  w.build();
  w.hold(k.post, 3);
  w.touch(cellAt(-1, 0));
  w.touch(cellAt(1, 0));
  EXPECT_EQ(w.count(piece), 0) << "two cells apart: no neighbours";
  w.touch(cellAt(0, 0));

  auto posts = w.named(post);
  ASSERT_EQ(posts.size(), 3u);
  for (Object* p : posts) EXPECT_FLOAT_EQ(p->position().z, -5);
  auto pieces = w.named(piece);
  ASSERT_EQ(pieces.size(), 2u);
  // Sorted so that the check does not depend on which side was linked first.
  std::vector<float> xs{pieces[0]->position().x, pieces[1]->position().x};
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], -0.8f, 1e-4f);
  EXPECT_NEAR(xs[1], 0.8f, 1e-4f);
  for (Object* p : pieces) {
    EXPECT_NEAR(p->position().y, 0, 1e-4f);
    EXPECT_EQ(p->parent(), w.folder);
  }

  // By hand the fence stays, with the message without "!".
  w.s->inventory = Inventory{};
  w.touch(cellAt(0, 0));
  EXPECT_EQ(w.count(post), 3);
  EXPECT_EQ(w.count(piece), 2);
  EXPECT_EQ(w.popupText(), "You have to craft with a pickaxe");

  // With a pickaxe the middle post goes with both its pieces; the outer posts stay.
  w.d->blockError->hide();
  w.hold(61);
  w.touch(cellAt(0, 0));
  EXPECT_EQ(w.count(post), 2);
  // Both pieces end at the middle post, so both must go with it, although each also borders a post
  // that stays.
  EXPECT_EQ(w.count(piece), 0);
  EXPECT_EQ(w.drops(k.post).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Building, Fences,
                         ::testing::Values(FenceKind{"fence", 39, 40}, FenceKind{"stoneFence", 42, 43}),
                         [](const auto& info) { return std::string(info.param.name); });

// The new wooden post has a neighbour on each side, but only the one of its own kind gets a piece.
// The position 0.8 marks the right-hand link; one to the stone fence would stand at -0.8.
TEST(Building, AFenceJoinsOnlyItsOwnKind) {
  EditWorld w;
  w.playerAt = {0, 3.2f};
  w.build();
  w.block(42, -1, 0);  // a stone fence on the left
  w.block(39, 1, 0);   // a wooden fence on the right
  w.hold(39);
  w.touch(cellAt(0, 0));
  auto pieces = w.named("fence2(Clone)");
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NEAR(pieces[0]->position().x, 0.8f, 1e-4f);
  EXPECT_EQ(w.count("stoneFence2(Clone)"), 0);
}

// The pebble reaches only 0.15 from its centre, so the touch at (0.6, 0.6) misses it. That point
// still belongs to cell (0, 0), since 0.6 is 0.375 of a cell and rounds to 0. The refusal must
// therefore come from the occupied centre, not from the touched point.
TEST(Building, AFenceNeedsItsCellCentreFree) {
  EditWorld w;
  w.playerAt = {0, 3.2f};
  w.extra = [](Scene& sc) {
    Object& pebble = sc.create("pebble");  // small, so that the touch beside it meets nothing
    pebble.add<BoxCollider>(Vec2{0.3f, 0.3f});
  };
  w.build();
  w.hold(39);
  w.touch({0.6f, 0.6f});  // the cell (0, 0), off the pebble
  EXPECT_EQ(w.count("fence(Clone)"), 0);
  EXPECT_EQ(w.heldCount(), 1);
  EXPECT_FALSE(w.popupShown());
}

}  // namespace

// The touched point is empty, yet its cell is taken: by the character's body (a block built there
// shoved it half into the wall), by a creature, or by a stair that fills only the lower half of its
// cell (a stone built over it hid the stair). Refused silently, the item kept.
TEST(Building, NothingIsBuiltIntoATakenCell) {
  struct Case {
    const char* name;
    Vec2 playerAt;
    bool creature, stair;
  };
  const Case cases[] = {
      {"theCharactersBody", {1.0f, 1.6f}, false, false},  // its 0.9-wide body reaches x 0.55
      {"aCreature", {-3.2f, 1.6f}, true, false},
      {"theEmptyHalfOfAStair", {-3.2f, 1.6f}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditWorld w;
    w.playerAt = c.playerAt;
    w.build();
    if (c.creature) {
      Object& chicken = w.h.scene().create("chicken(Clone)", w.folder);
      chicken.setPosition(Vec2{0.5f, 1.6f});
      chicken.add<BoxCollider>(Vec2{0.8f, 0.8f});
      // Without gravity the chicken stays in the cell, as this test lays no floor under it.
      chicken.add<RigidBody>().gravityScale = 0;
    }
    if (c.stair) {
      Object& stair = w.h.scene().create("stepenice(Clone)", w.folder);
      stair.setPosition(Vec2{0, 1.6f});
      // The box is half a cell high and shifted down by a quarter, so it covers y 0.8 to 1.6 of a
      // cell that runs from 0.8 to 2.4.
      stair.add<BoxCollider>(Vec2{kCell, kCell / 2}, Vec2{0, -kCell / 4});
    }
    w.hold(6);  // stone
    // The point is clear of each obstacle: the body begins at x 0.55, the chicken at x 0.1, and
    // the stair ends at y 1.6. Only a check of the whole cell can refuse this build.
    w.touch({-0.5f, 2.2f});  // in cell (0, 1), on none of them
    EXPECT_EQ(w.count("stone(Clone)"), 0);
    EXPECT_EQ(w.heldCount(), 1);
    EXPECT_EQ(w.sounds(), std::vector<int>{});
    EXPECT_FALSE(w.popupShown());
    // Shows that the refusal concerned that one cell: the same held stone is still accepted one
    // column to the left, which is in reach for each case.
    w.touch({-1.6f, 1.6f});  // the free cell beside it takes the stone
    EXPECT_EQ(w.count("stone(Clone)"), 1);
  }
}
