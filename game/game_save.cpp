#include "game/game_save.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "engine/time.hpp"
#include "game/character.hpp"
#include "game/display.hpp"
#include "game/item_drops.hpp"
#include "game/WorldLoading.hpp"
#include "game/saved_game.hpp"
#include "game/saved_game_load.hpp"
#include "game/saved_text.hpp"

namespace game_save {
using namespace saved_game;

namespace {
constexpr const char* kMenuScene = "Menu";
const char* const kSaveNotRead = "Your saved game can't be read now: it is kept for next time";
const char* const kProgressNotKept = "The game's file can't be written: this game won't be saved";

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
      WorldLoading::loadSavedGame(d);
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
  if (WorldLoading::busy(d.object().scene())) {
    Log::warn("SAVE", "not saved: the saved game is still being loaded, and is kept as it is");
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
  if (!exists(store())) {
    Log::info("SAVE", "no saved world to load");
    return;
  }
  GameLoad(d).step(std::numeric_limits<int>::max());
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
