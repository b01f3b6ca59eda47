#include "game/item_drops.hpp"

#include <optional>
#include <string>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "game/DropPile.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"

namespace {
constexpr float kPushSideways = 30.0f;
constexpr float kPushUp = 180.0f;
}  // namespace

namespace {
/// The controller's keeper of drops, added with the first drop.
DropPile& pileOf(display& d) {
  Object& o = d.object();
  if (DropPile* pile = o.get<DropPile>()) return *pile;
  return o.add<DropPile>();
}

/// A hidden drop of `itemIndex` at `at`, or nullptr (logged with `tag`) when the table has none.
Object* newDrop(display& d, int itemIndex, Vec2 at, const char* tag) {
  const Template* tpl = d.itemTemplate(itemIndex);
  if (!tpl) {
    Log::warn(tag, "no item drop for item index " + std::to_string(itemIndex) + "; nothing dropped");
    return nullptr;
  }
  return &d.object().scene().instantiate(*tpl, Vec3(at, 0.0f));
}
}  // namespace

Object* createItemDrop(display& d, int itemIndex, Vec2 at) {
  Object* drop = newDrop(d, itemIndex, at, "MINING");
  if (!drop) return nullptr;
  drop->show();
  pileOf(d).file(*drop);
  return drop;
}

void ItemCount::fields(Fields& f) const { f.add("count", count); }

int itemsIn(const Object& drop) {
  const ItemCount* stack = drop.get<ItemCount>();
  return stack && stack->count > 1 ? stack->count : 1;
}

void addItems(Object& drop, int more) {
  if (more <= 0) return;
  int now = itemsIn(drop) + more;
  ItemCount* stack = drop.get<ItemCount>();
  (stack ? *stack : drop.add<ItemCount>()).count = now;
}

int spillStack(display& d, int itemIndex, int count, Vec2 at) {
  // One drop per item made a chest of 2,000 stones freeze the game: a few drops, the last one
  // counting for the rest.
  int spilled = 0;
  for (int n = 0; n < kMaxDropsPerStack && spilled < count; ++n) {
    Object* drop = newDrop(d, itemIndex, at, "MINING");
    if (!drop) return spilled;
    int carries = n == kMaxDropsPerStack - 1 ? count - spilled : 1;
    if (carries > 1) drop->add<ItemCount>().count = carries;
    spilled += carries;
    pileOf(d).release(*drop);
  }
  return spilled;
}

void pushDrop(Object& drop) {
  float sideways = Random::realNumber(-kPushSideways, kPushSideways);
  if (RigidBody* body = drop.get<RigidBody>()) body->addForce({sideways, kPushUp});
}

std::vector<Object*> itemDropsIn(const Scene& scene) {
  // A spill's drops that wait hidden to be shown lie in the world all the same.
  display* d = display::main();
  const DropPile* pile = d && &d->object().scene() == &scene ? d->object().get<DropPile>() : nullptr;
  std::vector<Object*> out;
  for (ObjectId id : scene.objects()) {
    Object* o = resolveObject(id);
    if (o && !o->removing() && (o->shown() || (pile && pile->holdsBack(id))) && catalogue::pickupOf(o->name))
      out.push_back(o);
  }
  return out;
}

std::vector<DropRecord> dropsLyingIn(const Scene& scene) {
  std::vector<DropRecord> out;
  for (Object* o : itemDropsIn(scene))
    out.push_back({catalogue::pickupOf(o->name)->index, itemsIn(*o), o->position().xy()});
  return out;
}

Object* restoreDrop(display& d, const DropRecord& record) {
  Object* drop = newDrop(d, record.itemIndex, record.at, "SAVE");
  if (!drop) return nullptr;
  // The count before showing, as a spilled stack's last drop carries it.
  if (record.count > 1) drop->add<ItemCount>().count = record.count;
  drop->show();
  pileOf(d).file(*drop);
  return drop;
}
