// Mining by touch: a world object within reach gives its item drop and goes, under the rule of its
// name. The drops come from the catalogue; this file holds only the rules that set kinds apart.
#include "editing/mining.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "editing/world_edit.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "game/item_drops.hpp"
#include "living/chest.hpp"
#include "living/crop.hpp"
#include "player/stick.hpp"

using namespace world_edit;
namespace id = catalogue::id;
namespace sound = catalogue::sound;

namespace {
constexpr float kDropBelow = 0.3f;
constexpr float kPlantProbeAbove = 1.5f;
constexpr float kProbeRadius = 0.1f;
constexpr float kSeedAbove = 1.3f;  // a seed found under a tuft appears this far above the ground
constexpr float kFencePieceRadius = 0.2f;

const char* const kNeedPickaxe = "You have to craft with a pickaxe!";
const char* const kFenceNeedsPickaxe = "You have to craft with a pickaxe";
const char* const kNeedStonePickaxe = "You have to craft with a stone-pickaxe!";

bool isGround(const std::string& n) {
  return n == "grass(Clone)" || n == "dirt(Clone)" || n == "grassSnow(Clone)" || n == "sand(Clone)";
}
bool isFence(const std::string& n) { return n == "fence(Clone)" || n == "stoneFence(Clone)"; }
bool isPlant(const std::string& n) {
  return n == "grana(Clone)" || n == "granaDesert(Clone)" || n == "carrot(Clone)" || n == "psenica(Clone)";
}
bool isTuft(const std::string& n) { return n == "trava(Clone)" || n == "granaDead(Clone)"; }
/// Named by a rule although they drop nothing of their own.
bool judgedWithoutDrop(const std::string& n) {
  return isTuft(n) || n == "fence2(Clone)" || n == "stoneFence2(Clone)" || n == "bedrock(Clone)" ||
         n == "zombie1(Clone)";
}

int soundFor(const std::string& n) {
  if (n == "chicken(Clone)") return sound::kChickenKilled;
  if (n == "pig(Clone)") return sound::kPigKilled;
  if (n == "sheep(Clone)") return sound::kSheep;
  return sound::kObjectMined;
}

/// One mining under way: the touched object and where its drops appear.
struct Mine {
  display& d;
  Object& target;
  Scene& scene;
  Vec2 at;  // the object's position

  Vec2 dropPoint() const { return at - Vec2(0, kDropBelow); }
  /// A drop of item `k` under the object; `pushed` gives it the hop of a mined drop.
  Object* drop(int k, bool pushed, Vec2 where) const {
    Object* o = createItemDrop(d, k, where);
    if (o && pushed) pushDrop(*o);
    return o;
  }
  Object* drop(int k, bool pushed) const { return drop(k, pushed, dropPoint()); }
};

/// Mined ground: the plant or tuft standing on it comes away first, then the ground's own item, then
/// now and then a find of sand or gunpowder.
bool mineGround(const Mine& m, int ownDrop) {
  auto above = objectsOf(m.scene.physics().overlapCircle(m.at + Vec2(0, kPlantProbeAbove), kProbeRadius));
  for (Object* o : above) {
    if (isPlant(o->name)) {
      m.drop(mining::dropOf(o->name), true);
      m.scene.remove(*o);
      break;
    }
    if (isTuft(o->name)) {
      m.scene.remove(*o);
      if (Random::wholeNumber(0, 6) == 0)
        m.drop(Random::wholeNumber(id::kCarrot, id::kPsenica), false, m.at + Vec2(0, kSeedAbove));
      break;
    }
  }
  bool made = m.drop(ownDrop, true) != nullptr;
  int find = Random::wholeNumber(0, 10);
  if (find == 9) m.drop(id::kSand, true);
  if (find == 10) m.drop(id::kBarut, true);
  return made;
}

/// Pigs and sheep give their extra drops, shown and not pushed, before the main one.
bool mineAnimal(const Mine& m, int ownDrop, bool sheep) {
  if (sheep) {
    for (int n = Random::wholeNumber(1, 3); n > 0; --n) m.drop(id::kWool, false);
  } else {
    m.drop(ownDrop, false);
  }
  m.drop(ownDrop, false);
  return m.drop(ownDrop, true) != nullptr;
}

/// `held` is the item name in the selected slot ("" for an empty one).
bool hasPickaxe(const std::string& held, catalogue::Tool need) {
  switch (need) {
    case catalogue::Tool::None:
      return true;
    case catalogue::Tool::Any:
      return held == "woodPickaxe" || held == "stonePickaxe";
    case catalogue::Tool::Stone:
      return held == "stonePickaxe";
  }
  return false;
}

/// Runs the rule of the object's name; true when its main drop was created.
bool mineByRule(const Mine& m, const std::string& held) {
  const std::string& n = m.target.name;
  int d = mining::dropOf(n);

  if (n == "chest(Clone)") {
    if (!m.drop(d, true)) return false;
    if (chest* c = m.target.get<chest>()) {
      c->OnDestroyDropItems();
    } else {
      Log::warn("MINING", "a chest without a chest behaviour was broken; nothing spilled");
    }
    return true;
  }
  if (n == "leaves(Clone)" || n == "leaves2(Clone)") {
    if (Random::wholeNumber(0, 9) == 1) d = n == "leaves(Clone)" ? id::kGrana : id::kGranaDesert;
    return m.drop(d, true) != nullptr;
  }
  if (isFence(n)) {
    if (!hasPickaxe(held, catalogue::Tool::Any)) {
      m.d.postMessage(kFenceNeedsPickaxe);
      return false;
    }
    const std::string piece = n.substr(0, n.size() - std::string("(Clone)").size()) + "2(Clone)";
    for (Object* o : objectsOf(m.scene.physics().overlapCircle(m.at, kFencePieceRadius)))
      if (o->name == piece) m.scene.remove(*o);
    return m.drop(d, true) != nullptr;
  }
  if (n == "pig(Clone)" || n == "sheep(Clone)") return mineAnimal(m, d, n == "sheep(Clone)");
  if (isGround(n)) return mineGround(m, d);

  catalogue::Tool need = catalogue::toolToMine(n);
  if (!hasPickaxe(held, need)) {
    m.d.postMessage(need == catalogue::Tool::Stone ? kNeedStonePickaxe : kNeedPickaxe);
    return false;
  }
  if (n == "carrot(Clone)" || n == "psenica(Clone)") {
    if (!m.drop(d, true)) return false;
    if (mining::cropIsRipe(m.target) && Random::wholeNumber(0, 1) == 1) m.drop(d, false);
    return true;
  }
  if (n == "trava(Clone)") {
    m.scene.remove(m.target);
    if (Random::wholeNumber(0, 6) == 0) m.drop(Random::wholeNumber(id::kCarrot, id::kPsenica), false);
    return false;
  }
  if (n == "granaDead(Clone)") {
    m.scene.remove(m.target);
    return false;
  }
  if (d < 0) return false;  // never mined: bedrock, the zombie, fence pieces
  return m.drop(d, true) != nullptr;
}
}  // namespace

namespace mining {
int dropOf(const std::string& objectName) { return catalogue::miningDrop(objectName); }


bool cropIsRipe(const Object& crop) {
  const Crop* c = crop.get<Crop>();
  return c && c->grow;
}

bool mineAt(display& d, stick& player, Object& o) {
  if (!o.parent()) return false;  // loose drops and the character are no world objects
  Vec2 at = o.position().xy();
  if (!withinReach(at, player.object().position().xy())) return false;
  const std::string& n = o.name;
  if (dropOf(n) < 0 && !judgedWithoutDrop(n)) return false;

  int slot = d.globalItemSelected;
  std::string held = slot >= 0 && slot < Inventory::kSlots ? player.inventory.itemName[size_t(slot)] : "";
  Mine m{d, o, o.scene(), at};
  if (mineByRule(m, held)) m.scene.remove(o);
  d.playSound(soundFor(n));
  return true;
}
}  // namespace mining
