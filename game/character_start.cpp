#include "game/character_start.hpp"

#include <cmath>
#include <string>

#include "engine/log.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "game/cameraFollow.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"

namespace character_start {
namespace {
using grid::kCell;
constexpr float kStartClimb = 0.1f;    // the start height rises by this until the character stands free
constexpr float kStartClimbLimit = 40;
constexpr int kStartColumnsAside = 8;  // how far to the side a start over a cactus or lava may move
}  // namespace

void setStartRow(display& d, int row) { d.middleVisinaSpawning = row; }

Object* showChosenCharacter(display& d) {
  int chosen = store().getInt("globalSelected", 1);
  if (chosen >= 1 && chosen <= 3 && size_t(chosen) <= d.characters.size())
    d.selectedCharacter = d.characters[size_t(chosen - 1)];
  Object* hero = d.selectedCharacter.get();
  if (!hero) {
    Log::warn("DISPLAY", "no character to play: the scene has none selected");
    return nullptr;
  }
  hero->show();
  d.player = hero;
  return hero;
}

void placeAtStart(display& d, Object& hero) {
  Vec3 at = hero.position();
  hero.setPosition(Vec3(at.x, float(d.middleVisinaSpawning) * kCell + 2 * kCell, at.z));
  setDownFree(hero);

  Vec3 cam = d.object().position();
  Vec3 placed = hero.position();
  d.object().setPosition(Vec3(placed.x, placed.y, cam.z));
  if (auto* follow = d.object().get<cameraFollow>()) follow->player = &hero;
}

namespace {
bool isSolidOther(const Collider& c, const Object& hero) { return !c.isTrigger() && &c.object() != &hero; }

/// True when a solid, switched-on collider of another object overlaps one of `hero`'s solid boxes.
bool overlapsSolid(Object& hero) {
  Physics& physics = hero.scene().physics();
  Vec3 at = hero.position();
  Vec2 scale = hero.worldScale();
  for (Collider* own : hero.getAll<Collider>()) {
    auto* box = dynamic_cast<BoxCollider*>(own);
    if (!box || box->isTrigger() || !box->enabled()) continue;
    // A hair inside the box, so that a block it stands on exactly does not count.
    Vec2 half{std::fabs(box->size().x * scale.x) / 2 - 0.01f, std::fabs(box->size().y * scale.y) / 2 - 0.01f};
    Vec2 centre = at.xy() + Vec2{box->offset().x * scale.x, box->offset().y * scale.y};
    for (Collider* c : physics.overlapArea(centre - half, centre + half))
      if (isSolidOther(*c, hero)) return true;
  }
  return false;
}

/// Raises `hero` from `from` by small steps to the first height at which it overlaps nothing solid.
bool riseUntilFree(Object& hero, Vec3 from) {
  for (float rise = 0; rise <= kStartClimbLimit; rise += kStartClimb) {
    hero.setPosition(Vec3(from.x, from.y + rise, from.z));
    if (!overlapsSolid(hero)) return true;
  }
  return false;
}

/// True when the first solid thing below `hero` hurts on touch: it would land on it.
bool landsOnHarm(Object& hero) {
  for (const RayHit& hit : hero.scene().physics().raycast(hero.position().xy(), {0, -1}, kStartClimbLimit)) {
    if (!isSolidOther(*hit.collider, hero)) continue;
    const std::string& name = hit.collider->object().name;
    return name == "cactus(Clone)" || name == "lava(Clone)";
  }
  return false;
}
}  // namespace

void setDownFree(Object& hero) {
  // The generated world may have put a cactus or a tree's leaves where the character starts. The world
  // stays as it was made: the character is set down above what stands in its way, and where it would
  // land on a cactus or on lava, over the nearest column beside it that is safe to land on.
  Vec3 start = hero.position();
  for (int k = 0; k <= 2 * kStartColumnsAside; ++k) {
    int aside = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);  // 0, +1, -1, +2, -2, ...
    if (riseUntilFree(hero, Vec3(start.x + float(aside) * kCell, start.y, start.z)) && !landsOnHarm(hero)) return;
  }
  Log::warn("DISPLAY", "no safe free place near the start; the character starts above its column");
  if (!riseUntilFree(hero, start)) hero.setPosition(start);
}

}  // namespace character_start
