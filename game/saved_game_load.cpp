#include "game/saved_game_load.hpp"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "game/character.hpp"
#include "game/day_clock.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "game/item_drops.hpp"
#include "game/saved_text.hpp"

namespace saved_game {
namespace {
/// A float setting; one written as a whole number (a store set up by hand) reads as that number.
float readReal(const KeyValueStore& kv, const char* key, float fallback) {
  float v = kv.getFloat(key, NAN);
  if (!std::isnan(v)) return v;
  int whole = kv.getInt(key, 0);
  return whole == kv.getInt(key, 1) ? float(whole) : fallback;
}
}  // namespace

GameLoad::GameLoad(display& d) : controller_(d) {
  const KeyValueStore& kv = store();
  d.zombiesCount = kv.getInt(kZombies, 0);
  d.dayCount = kv.getInt(kDayCount, 1);
  d.dan = kv.getInt(kDayOn, 0) == 1;
  d.weatherTime = readReal(kv, kDayClock, 0);
  day_clock::showDay(d);

  Object* hero = d.player.get();
  // A store without the health (set up by hand) keeps the character's fresh health, not 0.
  if (SavedHealth* health = hero ? hero->get<SavedHealth>() : nullptr; health && kv.hasKey(kHealth))
    health->restoreHealth(readReal(kv, kHealth, NAN));  // a value of no number is damage
  day_clock::showHour(d);

  // The saved game is the whole world: what the scene holds goes, drops lying about with it.
  Scene& scene = d.object().scene();
  if (Object* folder = d.blocksFolder.get())
    for (int i = 0; i < folder->childCount(); ++i) scene.remove(*folder->child(i));
  for (Object* drop : itemDropsIn(scene)) scene.remove(*drop);
  world_ = std::make_unique<WorldLoad>(d, kv, kv.getString(kWorld));
}

GameLoad::~GameLoad() = default;

bool GameLoad::step(int records) {
  if (finished_) return true;
  display* d = controller_.get();
  if (!d) {
    finished_ = true;  // the scene went before the load ended: nothing is left to fill
    return true;
  }
  if (world_->readSome(records)) finish(*d);
  return finished_;
}

void GameLoad::finish(display& d) {
  finished_ = true;
  const KeyValueStore& kv = store();
  int created = world_->created();
  int unread = world_->unread();
  world_.reset();  // the world text goes, and the count of skipped records is logged
  // The drops after the world, so that they come to rest on it.
  for (const DropRecord& drop : decodeDrops(kv.getString(kDrops), &unread))
    if (restoreDrop(d, drop)) ++created;

  if (Character* carrier = d.character())
    decodeSlots(kv.getString(kInventory), slotsOf(carrier->carried()), kInventory,
                [carrier](int slot) { carrier->redrawSlot(slot); }, &unread);
  // The next save writes over what did not read: the save as it was is kept beside the store.
  if (unread > 0)
    Log::warn("SAVE", std::to_string(unread) + " records of the saved game did not read" +
                          keepACopy(store(), "damaged-save"));
  // The selected slot now holds what came back: its action buttons show at once (a sword to swing).
  d.setActiveUIButtons();

  Object* hero = d.player.get();
  const std::string placeText = kv.getString(kPlayer);
  std::vector<std::string_view> place = saved_text::split(placeText, saved_text::kFieldSeparator);
  float x = 0, y = 0;
  bool readable = place.size() >= 2 && saved_text::parseNumber(place[0], x) && saved_text::parseNumber(place[1], y);
  // A damaged position off the world's sides or under its bedrock would drop the character into the
  // kill zone at once: it starts where it was set down instead.
  if (hero && readable && grid::overTheWorld({x, y})) {
    hero->setPosition(Vec3(x, y, 0));
    d.object().setPosition(Vec3(x, y, d.object().position().z));
  } else if (hero) {
    Log::warn("SAVE", "the saved position is not a place in the world; the character starts where it was set down");
  }
  Log::info("SAVE", "saved game loaded: " + std::to_string(created) + " objects, day " + std::to_string(d.dayCount));
}

}  // namespace saved_game
