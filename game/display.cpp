// The scene controller's wiring: its fields, the parts it calls at creation, at the start and each
// frame, and the public operations other behaviours call, each handed to the part that owns it.
#include "game/display.hpp"

#include "engine/fields.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "game/action_buttons.hpp"
#include "game/advert_pacing.hpp"
#include "game/advert_service.hpp"
#include "game/character.hpp"
#include "game/character_start.hpp"
#include "game/coin_balance.hpp"
#include "game/day_clock.hpp"
#include "game/drag_state.hpp"
#include "game/game_save.hpp"
#include "game/message_popup.hpp"
#include "game/nightfall.hpp"
#include "game/player_settings.hpp"
#include "game/recipe_list.hpp"
#include "game/service_settings.hpp"
#include "game/sleep_cycle.hpp"
#include "game/sound_table.hpp"
#include "game/template_tables.hpp"
#include "game/world_touches.hpp"

namespace {
// Must equal the scene's own name exactly: `start` and `update` return at once in a scene with
// another name.
constexpr const char* kGameScene = "Staza1";

// Asks the scene the component belongs to, not the current scene.
bool inGameScene(const Component& c) { return c.object().scene().name() == kGameScene; }
}  // namespace

// One value for all controllers. Each new controller's `created` overwrites it from the store, so
// a changed balance has to be written before the next scene's controller is created or the change
// is lost.
int display::globalCoins = 0;

// Gives nullptr both when there is no player object and when that object carries no `Character`,
// so callers have to test the result.
Character* display::character() const {
  Object* hero = player.get();
  return hero ? hero->get<Character>() : nullptr;
}

// Goes through the current scene's main camera at each call instead of keeping a pointer, so it
// follows a scene change. The result is nullptr without a scene, without a main camera, or when
// that camera carries no controller.
display* display::main() {
  if (!hasCurrentScene()) return nullptr;
  Camera* cam = currentScene().mainCamera();
  return cam ? cam->object().get<display>() : nullptr;
}

void display::fields(Fields& f) const {
  f.add("blocksFolder", blocksFolder);
  f.add("player", player);
  f.add("items", items);
  f.add("blocks", blocks);
  f.add("inventoryShortButtons", inventoryShortButtons);
  f.add("invSelect", invSelect);
  f.add("blankTrans", blankTrans);
  f.add("longInventory", longInventory);
  f.add("chestInventory", chestInventory);
  f.add("craftingInventory", craftingInventory);
  f.add("globalItemSelected", globalItemSelected);
  f.add("timerWeather", timerWeather);
  f.add("weatherTime", weatherTime);
  f.add("dan", dan);
  f.add("zombiesCount", zombiesCount);
  f.add("movObjectIndex", movObjectIndex);
  f.add("movObjectButton", movObjectButton);
  f.add("movObjectIndicator", movObjectIndicator);
  f.add("uiButtons", uiButtons);
  f.add("jumpButton", jumpButton);
  f.add("pauseUI", pauseUI);
  f.add("gameEndUI", gameEndUI);
  f.add("fadeSleep", fadeSleep);
  f.add("bg", bg);
  f.add("effects", effects);
  f.add("createdChestStuff", createdChestStuff);
  f.add("dayCount", dayCount);
  f.add("dayText", dayText);
  f.add("clockText", clockText);
  f.add("woodCountInInventory", woodCountInInventory);
  f.add("psenicaCountInInventory", psenicaCountInInventory);
  f.add("barutCountInInventory", barutCountInInventory);
  f.add("ironCountInInventory", ironCountInInventory);
  f.add("sandCountInInventory", sandCountInInventory);
  f.add("stoneCountInInventory", stoneCountInInventory);
  f.add("goldCountInInventory", goldCountInInventory);
  f.add("diamondCountInInventory", diamondCountInInventory);
  f.add("coalCountInInventory", coalCountInInventory);
  f.add("woolCountInInventory", woolCountInInventory);
  f.add("adTimer", adTimer);
  f.add("adReady", adReady);
  f.add("doorSprite", doorSprite);
  f.add("carrotSprite", carrotSprite);
  f.add("psenicaSprite", psenicaSprite);
  f.add("trapdoorSprite", trapdoorSprite);
  f.add("swordsSprite", swordsSprite);
  f.add("soundClips", soundClips);
  f.add("aSource", aSource);
  f.add("blockError", blockError);
  f.add("characters", characters);
  f.add("selectedCharacter", selectedCharacter);
  f.add("middleVisinaSpawning", middleVisinaSpawning);
  f.add("globalSound", globalSound);
  f.add("globalLeftHanded", globalLeftHanded);
  f.add("globalGame", globalGame);
  f.add("watchAdButton", watchAdButton);
  f.add("coinText", coinText);
  f.add("controlsHiddenAtDeath", controlsHiddenAtDeath);
  // A static member among the per-object fields: whichever controller is asked, this entry refers
  // to the same shared balance.
  f.add("globalCoins", globalCoins);
}

// ---- creation and start ----------------------------------------------------------------------------

void display::created() {
  player_settings::read(*this);
  coin_balance::readStored();
  sound_table::gatherChannels(*this);
  if (object().scene().name() == "Menu") {
    // The game's own store page on this phone system (a setting), which no promotion panel shows.
    globalGame = serviceSettings().storeLink.forPhone(Platform::kind());
    // Has to come after `readStored` above, or the label would show the balance from before the
    // read.
    showCoins();
  } else {
    // Applies to any scene but the menu, not just the game scene.
    dayCount = 1;
  }
}

// Sets the game up in a fixed order: choose the character, place it, select the first slot, open
// the saved game. Each step relies on `player`, which the first one sets.
void display::start() {
  if (!inGameScene(*this)) return;
  Object* hero = character_start::showChosenCharacter(*this);
  // Without a character the rest is skipped, so no saved game is opened; the reason has already
  // been logged.
  if (!hero) return;
  // Reads `middleVisinaSpawning`, so the terrain generator must have set the start row by now. Row
  // 10 puts the character at 12 cells' height, and from there it is raised until it stands free.
  character_start::placeAtStart(*this, *hero);
  globalItemSelected = 0;
  game_save::open(*this);
}

// ---- each frame --------------------------------------------------------------------------------------

void display::update() {
  // The menu has a controller too; this keeps its clock, advert timer and touch handling still.
  if (!inGameScene(*this)) return;
  // Read once, so the advert timer and the clock count the same frame. They use it differently: at
  // 0.03 s a frame the advert timer gains 0.03 each time, while the clock's gate gathers 0.0075
  // and opens on every second frame, moving the clock by 0.0075.
  float dt = Time::deltaTime();

  // 1. Full-screen adverts at most once per 50 s of play.
  advert_pacing::step(*this, dt);

  // 2. The clock; the day's end brings the night.
  if (day_clock::step(*this, dt)) nightfall();

  // 3. The picture of a drag follows the finger.
  drag_state::followFinger(*this);

  // 4. Mining and building by touch.
  if (auto* touches = object().get<WorldTouches>()) touches->handleWorldTouches(*this);
}

// ---- operations, each the part's ---------------------------------------------------------------------

void display::nightfall() { nightfall::fall(*this); }
// Changes the balance in memory only; the label needs `showCoins`, and the store a write of its
// own.
void display::addCoins(int amount) { coin_balance::add(amount); }
void display::showCoins() { coin_balance::show(*this); }
void display::BlockPostError(const std::string& message) { message_popup::show(*this, message); }
void display::postMessage(const std::string& message) { message_popup::post(*this, message); }
const Template* display::itemTemplate(int k) const { return template_tables::item(*this, k); }
const Template* display::blockTemplate(int k) const { return template_tables::block(*this, k); }
const Sound* display::soundClip(int k) const { return sound_table::clip(*this, k); }
void display::playSound(int k) { sound_table::play(*this, k); }
void display::playSound(int k, AudioSource* channel) { sound_table::play(*this, k, channel); }
// Works from `globalItemSelected`, so a new selection has to be stored before this is called.
void display::setActiveUIButtons() { action_buttons::follow(*this); }
Routine display::StartPlayerSleep() { return sleep_cycle::sleepThrough(*this); }
// Bypasses the pacing: `adReady` is neither tested nor cleared, so an advert that was due stays
// due. The caller checks that one is loaded.
void display::showAd() { advert_service::showFullScreen(*this); }
void display::showBanner(bool shown) { advert_service::showBanner(*this, shown); }
void display::encodeData() { game_save::write(*this); }
void display::decodeData() { game_save::read(*this); }
void display::EncodeDataVoidTimer(float time, bool roomMenu) { game_save::writeAfter(*this, time, roomMenu); }
bool display::playerAlive() const { return game_save::playerAlive(*this); }
// Saves only on the way into the background; the call with `paused` false, on return, does
// nothing.
void display::onApplicationPause(bool paused) {
  if (paused) game_save::saveOnTheWayOut(*this);
}
// Takes the same path as a pause, so the save runs twice when the system reports both.
void display::onApplicationQuit() { game_save::saveOnTheWayOut(*this); }
void display::loadCraftingItems() { recipe_list::redrawTable(*this); }
void display::redrawShownRecipes() { recipe_list::redrawShown(*this); }
