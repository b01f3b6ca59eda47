#include "game/game_save.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "engine/time.hpp"
#include "game/character.hpp"
#include "game/day_clock.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "game/item_drops.hpp"
#include "game/saved_game.hpp"
#include "game/saved_text.hpp"

namespace game_save {
using namespace saved_game;

namespace {
constexpr const char* kMenuScene = "Menu";
const char* const kSaveNotRead = "Your saved game can't be read now: it is kept for next time";
const char* const kProgressNotKept = "The game's file can't be written: this game won't be saved";

/// A float setting; one written as a whole number (a store set up by hand) reads as that number.
float readReal(const KeyValueStore& kv, const char* key, float fallback) {
  float v = kv.getFloat(key, NAN);
  if (!std::isnan(v)) return v;
  int whole = kv.getInt(key, 0);
  return whole == kv.getInt(key, 1) ? float(whole) : fallback;
}

std::string emptyInventoryText() {
  std::vector<std::string> names(kInventorySlots);
  std::vector<int> values(kInventorySlots), indices(kInventorySlots);
  return encodeSlots(SlotsView{names, values, indices});
}
}  // namespace

bool playerAlive(const display& d) {
  Character* hero = d.character();
  return hero && hero->alive();
}

void open(display& d) {
  const KeyValueStore& kv = store();
  const int failedBefore = kv.failedReads();
  if (kv.hasKey(kLoadGame) && kv.getInt(kLoadGame, 0) != kv.getInt(kLoadGame, 1))
    Log::warn("DISPLAY", "\"loadGame\" is stored, but not as a whole number: this game starts in a new world");
  if (kv.getInt(kLoadGame, 0) == 1) {
    if (continuing(kv)) {
      read(d);
    } else if (exists(kv)) {
      // Not one object of it reads: the world is rebuilt afresh, and the saved game, which the next
      // save or a death would clear, is first kept in a copy beside the store.
      Log::error("DISPLAY", "the saved world does not read; this game starts in a new world" +
                                keepACopy(store(), "unreadable-save"));
    } else if (kv.failedReads() == failedBefore) {
      Log::info("DISPLAY", "nothing saved to continue: this game starts in a new world");
    }
  }
  if (kv.failedReads() > failedBefore) {
    // Another program held the store past the wait: a saved game may lie in it unseen, which a
    // save of this new world would write over.
    d.keepUnreadSave_ = true;
    Log::error("SAVE", "the store could not be read: this game starts in a new world and is not saved, "
                       "so that the saved game stays for the next run");
    d.postMessage(kSaveNotRead);
  } else if (kv.standsInForItsFile()) {
    d.postMessage(kProgressNotKept);
  }
}

void write(display& d) {
  if (d.keepUnreadSave_) {
    Log::warn("SAVE", "not saved: the saved game that could not be read at the start is kept as it is");
    return;
  }
  Object* folder = d.blocksFolder.get();
  WorldTexts texts = folder ? encodeWorld(*folder) : WorldTexts{};
  // Items lying about are kept beside the world text, which writes a thrown one as a "-1" record.
  std::string drops = encodeDrops(dropsLyingIn(d.object().scene()));

  Object* hero = d.player.get();
  Character* carrier = d.character();
  const SavedHealth* health = hero ? hero->get<SavedHealth>() : nullptr;
  std::string inventory = carrier ? encodeSlots(slotsOf(carrier->carried())) : emptyInventoryText();
  std::string place;
  if (hero) {
    Vec3 at = hero->position();
    saved_text::appendNumber(place, at.x);
    place += saved_text::kFieldSeparator;
    saved_text::appendNumber(place, at.y);
  }

  // One transaction: after a crash, a kill or a full disk the store holds the old save or this one.
  KeyValueStore& kv = store();
  bool committed = kv.transaction([&] {
    clearKeepingSettings(kv, display::globalCoins);
    kv.setInt(kZombies, d.zombiesCount);
    kv.setInt(kDayCount, d.dayCount);
    kv.setInt(kDayOn, d.dan ? 1 : 0);
    kv.setFloat(kDayClock, d.weatherTime);
    // The drain can leave a living character a little under 0: it is saved as 0, the least living health.
    kv.setFloat(kHealth, health ? std::max(0.0f, health->savedHealth()) : 0.0f);
    for (size_t n = 0; n < texts.chests.size(); ++n) kv.setString(kChestPrefix + std::to_string(n), texts.chests[n]);
    kv.setString(kPlayer, place);
    kv.setString(kWorld, texts.world);
    kv.setString(kInventory, inventory);
    if (!drops.empty()) kv.setString(kDrops, drops);
  });
  if (!committed) Log::error("SAVE", "the game could not be saved; the store keeps the last save");
}

void read(display& d) {
  const KeyValueStore& kv = store();
  if (!exists(kv)) {
    Log::info("SAVE", "no saved world to load");
    return;
  }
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
  const std::string worldText = kv.getString(kWorld);
  int unread = 0;
  int created = decodeWorld(d, worldText, kv, &unread);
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

namespace {
Routine waitAndWrite(display& controller, float seconds, bool toMenu) {
  Ref<display> self(&controller);
  co_await waitRealtime(seconds);
  display* d = self.get();
  if (!d) co_return;
  if (playerAlive(*d)) write(*d);
  if (toMenu) {
    // The menu is built in the next frame: the save and the scene change in one frame would take
    // longer than a frame may.
    co_await nextFrame();
    Time::setTimeScale(1);
    SceneManager::load(kMenuScene);
  }
}
}  // namespace

void writeAfter(display& d, float seconds, bool toMenu) { d.startRoutine(waitAndWrite(d, seconds, toMenu)); }

void saveOnTheWayOut(display& d) {
  if (d.object().scene().name() == kMenuScene || !playerAlive(d)) return;
  write(d);
  Log::info("SAVE", "game saved on the way out");
}

bool firstChestOfANewWorld(display& d) {
  if (d.createdChestStuff || exists(store())) return false;
  d.createdChestStuff = true;
  return true;
}

}  // namespace game_save
