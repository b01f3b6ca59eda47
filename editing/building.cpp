// Building by touch: the selected item's block in the touched empty cell, under the placing rule of its
// block template (ground for plants, doors and signs; fence joints; beds over two cells; mirroring).
#include "editing/building.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "editing/world_edit.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "living/chest.hpp"
#include "living/sign.hpp"
#include "player/stick.hpp"

using namespace world_edit;
namespace id = catalogue::id;
namespace sound = catalogue::sound;

namespace {
constexpr float kGroundProbeDepth = 2.0f;  // below the cell's centre: the ground of plants, doors, signs
constexpr float kProbeRadius = 0.1f;
constexpr float kFenceClearRadius = 0.2f;  // nothing may stand this close to a new post's centre
constexpr float kFenceNeighbourSide = 0.3f;
constexpr float kFencePieceOffset = 0.8f;
constexpr float kFenceDepth = -5.0f;
constexpr float kBedRectHalfHeight = 0.2f;
const char* const kCantPlace = "You can't place block on that position";

/// One build under way: the controller, the player, the template and the cell.
struct Build {
  display& d;
  stick& player;
  const Template& block;
  Vec2 cell;
  Scene& scene;

  Vec2 playerAt() const { return player.object().position().xy(); }
  std::vector<Object*> circle(Vec2 centre, float radius) const {
    return objectsOf(scene.physics().overlapCircle(centre, radius));
  }
  std::vector<Object*> groundProbe() const { return circle(cell - Vec2(0, kGroundProbeDepth), kProbeRadius); }

  /// Creates `tpl` in the world container at `at` and shows it.
  Object* place(const Template& tpl, Vec2 at, float depth = 0.0f) const {
    Object* folder = d.blocksFolder.get();
    Object& o = scene.instantiate(tpl, Vec3(at, depth));
    o.setParent(folder, true);
    o.show();
    return &o;
  }
};

bool anyNamed(const std::vector<Object*>& found, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (firstNamed(found, n)) return true;
  return false;
}

bool anyTagged(const std::vector<Object*>& found, const std::string& tag) {
  for (Object* o : found)
    if (o->tag == tag) return true;
  return false;
}

void mirror(Object& o) {
  Vec2 s = o.localScale();
  o.setLocalScale({-s.x, s.y});
}

/// Crops and saplings: only on their ground.
Object* buildPlant(const Build& b, std::initializer_list<const char*> grounds) {
  if (!anyNamed(b.groundProbe(), grounds)) {
    b.d.postMessage(kCantPlace);
    return nullptr;
  }
  return b.place(b.block, b.cell);
}

/// Doors and signs: only on a "block"; a sign opens the keyboard for its text.
Object* buildOnBlock(const Build& b) {
  auto ground = b.groundProbe();
  if (ground.empty()) {
    b.d.postMessage(kCantPlace);
    return nullptr;
  }
  if (!anyTagged(ground, "block")) return nullptr;
  Object* o = b.place(b.block, b.cell);
  if (o->name == "sign(Clone)") {
    if (sign* s = o->get<sign>()) {
      s->openKeyboard();
    } else {
      Log::warn("BUILDING", "a placed sign has no sign behaviour; no keyboard opened");
    }
  }
  return o;
}

/// Fences: a post in a free cell, joined to the posts of the same kind beside it by joining pieces.
Object* buildFence(const Build& b, int pieceIndex) {
  if (!b.circle(b.cell, kFenceClearRadius).empty()) return nullptr;
  const std::string post = b.block.name + "(Clone)";
  auto crossing = objectsOf([&] {
    std::vector<Collider*> cs;
    for (const RayHit& h : b.scene.physics().raycast(b.cell - Vec2(kCell, 0), {1, 0}, 2 * kCell))
      cs.push_back(h.collider);
    return cs;
  }());
  bool right = false, left = false;
  for (Object* o : crossing) {
    if (o->name != post) continue;
    float x = o->position().x;
    if (x > b.cell.x + kFenceNeighbourSide) right = true;
    if (x < b.cell.x - kFenceNeighbourSide) left = true;
  }
  const Template* piece = b.d.blockTemplate(pieceIndex);
  Object* made = b.place(b.block, b.cell, kFenceDepth);
  if ((right || left) && !piece) {
    Log::warn("BUILDING", "no joining piece at block index " + std::to_string(pieceIndex) + "; the fence stands alone");
    return made;
  }
  if (right) b.place(*piece, b.cell + Vec2(kFencePieceOffset, 0));
  if (left) b.place(*piece, b.cell - Vec2(kFencePieceOffset, 0));
  return made;
}

/// Beds: on a "block", over this cell and the free one away from the player; mirrored on the left.
Object* buildBed(const Build& b) {
  Vec2 player = b.playerAt();
  float side = b.cell.x > player.x ? kCell : -kCell;
  auto below = b.circle(b.cell - Vec2(0, kCell), kProbeRadius);
  auto inTheWay = objectsOf(b.scene.physics().overlapArea(b.cell + Vec2(0, kBedRectHalfHeight),
                                                          b.cell + Vec2(side, -kBedRectHalfHeight)));
  if (below.empty() || !inTheWay.empty()) {
    b.d.postMessage(kCantPlace);
    return nullptr;
  }
  if (!anyTagged(below, "block")) return nullptr;
  Object* o = b.place(b.block, b.cell);
  if (o->position().x < player.x) mirror(*o);
  return o;
}

/// Every other block: anywhere; placed wood is solid, a chest starts empty, stairs face the player.
Object* buildPlain(const Build& b) {
  Object* o = b.place(b.block, b.cell);
  if (b.block.name == "wood")
    for (Collider* c : o->getAll<Collider>()) c->setTrigger(false);
  if (o->name == "chest(Clone)") {
    if (chest* c = o->get<chest>()) {
      c->resetItems();
    } else {
      Log::warn("BUILDING", "a placed chest has no chest behaviour; it holds nothing");
    }
  }
  if ((o->name == "stepenice(Clone)" || o->name == "stepenice2(Clone)") && o->position().x > b.playerAt().x)
    mirror(*o);
  return o;
}

/// True when the cell is taken: the touched point itself is empty, but a stair or a bed fills only part
/// of its cell, and the character or a creature may stand in it. A block built there would stand over
/// the stair, or shove the body half into the new wall.
bool cellTaken(const Build& b) {
  const float half = kCell / 2 - 0.05f;  // the neighbours' edges do not count
  for (Object* o : objectsOf(b.scene.physics().overlapArea(b.cell - Vec2(half, half), b.cell + Vec2(half, half)))) {
    bool creature = o->get<RigidBody>() && !catalogue::pickupOf(o->name);  // the character, animals, zombies
    bool blockHere = o->parent() && building::cellCentreOf(o->position().xy()) == b.cell;
    if (creature || blockHere) return true;
  }
  return false;
}

Object* buildByRule(const Build& b) {
  const std::string& n = b.block.name;
  if (n == "grana" || n == "carrot" || n == "psenica") return buildPlant(b, {"grass(Clone)", "dirt(Clone)"});
  if (n == "granaDesert") return buildPlant(b, {"sand(Clone)"});
  if (n == "door" || n == "door2" || n == "sign") return buildOnBlock(b);
  if (n == "fence") return buildFence(b, id::kFence2);
  if (n == "stoneFence") return buildFence(b, id::kStoneFence2);
  if (n == "bed") return buildBed(b);
  return buildPlain(b);
}
}  // namespace

namespace building {
Vec2 cellCentreOf(Vec2 point) {
  // Single-precision division, so a point on a half cell (0.8, 2.4) lands exactly on the half.
  return {float(roundHalfEven(point.x / kCell)) * kCell, float(roundHalfEven(point.y / kCell)) * kCell};
}

bool buildAt(display& d, stick& player, Vec2 point) {
  int slot = d.globalItemSelected;
  if (slot < 0 || slot >= Inventory::kSlots) {
    Log::warn("BUILDING", "selected slot " + std::to_string(slot) + " is out of range; nothing built");
    return false;
  }
  if (player.inventory.itemValue[size_t(slot)] == 0) return false;

  Vec2 cell = cellCentreOf(point);
  if (!withinReach(cell, player.object().position().xy())) return false;

  int k = player.inventory.itemIndex[size_t(slot)];
  const Template* block = d.blockTemplate(k);
  if (!block) {
    Log::warn("BUILDING", "no block template for item index " + std::to_string(k) + "; nothing built");
    return false;
  }
  if (block->tag == "hrana" || block->tag == "weapon") return false;
  if (!d.blocksFolder) {
    Log::warn("BUILDING", "the controller has no world container; nothing built");
    return false;
  }

  Build b{d, player, *block, cell, d.object().scene()};
  if (cellTaken(b)) return false;  // silently, the item kept
  if (!buildByRule(b)) return false;
  player.minusItemInInventory();
  d.playSound(sound::kBlockBuilt);
  return true;
}
}  // namespace building
