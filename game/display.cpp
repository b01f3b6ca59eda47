// The scene controller: settings and coins at creation, the character's start, and each frame the
// advert pacing, the day clock with nightfall, the drag indicator and the screen touches.
#include "game/display.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Animator.hpp"
#include "engine/fields.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/math.hpp"
#include "engine/physics.hpp"
#include "engine/platform.hpp"
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "engine/time.hpp"
#include "game/action_buttons.hpp"
#include "game/advert_pacing.hpp"
#include "game/advert_placement.hpp"
#include "game/cameraFollow.hpp"
#include "game/catalogue.hpp"
#include "game/character.hpp"
#include "game/character_start.hpp"
#include "game/day_clock.hpp"
#include "game/drag_state.hpp"
#include "game/grid.hpp"
#include "game/nightfall_notice.hpp"
#include "game/player_settings.hpp"
#include "game/service_settings.hpp"
#include "game/world_touches.hpp"
#include "game/saved_game.hpp"

namespace {
constexpr int kZombieLimit = 10;
constexpr float kZombieHeight = 16;
constexpr float kZombieKeepAway = 15;  // along x, from the player
constexpr const char* kGameScene = "Staza1";

bool inGameScene(const Component& c) { return c.object().scene().name() == kGameScene; }

using grid::kCell;

/// Entry `k` of a table, or nullptr outside it.
template <class T>
const T* entryOf(const std::vector<T>& table, int k) {
  return k >= 0 && size_t(k) < table.size() ? &table[size_t(k)] : nullptr;
}
}  // namespace

int display::globalCoins = 0;

Character* display::character() const {
  Object* hero = player.get();
  return hero ? hero->get<Character>() : nullptr;
}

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
  f.add("globalCoins", globalCoins);
}

// ---- creation and start ----------------------------------------------------------------------------

void display::created() {
  player_settings::read(*this);
  // A hand-written or damaged store may hold any number: the balance stays within its limits.
  globalCoins = std::clamp(store().getInt("globalCoins", 0), 0, kMaxCoins);
  aSource.clear();
  for (AudioSource* a : object().getAll<AudioSource>()) aSource.emplace_back(a);
  if (object().scene().name() == "Menu") {
    // The game's own store page on this phone system (a setting), which no promotion panel shows.
    globalGame = serviceSettings().storeLink.forPhone(Platform::kind());
    showCoins();
  } else {
    dayCount = 1;
  }
}

void display::start() {
  if (!inGameScene(*this)) return;
  Object* hero = character_start::showChosenCharacter(*this);
  if (!hero) return;
  character_start::placeAtStart(*this, *hero);
  globalItemSelected = 0;
  openSavedGame();
}

// ---- each frame --------------------------------------------------------------------------------------

void display::update() {
  if (!inGameScene(*this)) return;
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

void display::nightfall() {
  dan = false;
  ++dayCount;
  day_clock::showDay(*this);

  int before = globalCoins;
  addCoins(Random::wholeNumber(70, 89));
  // Written at once, but not waited for: a synced commit could stall this frame for tens of ms.
  store().transactionWithoutSync([] { store().setInt("globalCoins", globalCoins); });

  int zombies = sendZombies();
  if (auto* notice = object().get<NightfallNotice>()) notice->nightHasFallen(globalCoins - before, zombies);
}

int display::sendZombies() {
  const Template* zombieTpl = blockTemplate(catalogue::id::kZombie1);
  if (!zombieTpl) {
    Log::warn("DISPLAY", "no zombie template at block index 62; the night brings none");
    return 0;
  }
  Object* hero = player.get();
  float heroX = hero ? hero->position().x : 0.0f;
  int wanted = Random::wholeNumber(6, 7);
  int counted = 0;
  while (counted < wanted) {
    if (zombiesCount >= kZombieLimit) break;
    int column = Random::wholeNumber(grid::kFirstColumn, grid::kLastColumn);
    float x = float(column) * kCell;
    if (std::fabs(x - heroX) <= kZombieKeepAway) continue;  // too near: this attempt does not count
    Object& z = object().scene().instantiate(*zombieTpl, Vec3(x, kZombieHeight, zombieTpl->z));
    if (Object* folder = blocksFolder.get()) z.setParent(folder, true);
    z.show();
    ++zombiesCount;
    ++counted;
  }
  return counted;
}

// ---- operations ---------------------------------------------------------------------------------------

void display::BlockPostError(const std::string& message) {
  Object* popup = blockError.get();
  if (!popup) {
    Log::warn("DISPLAY", "no message popup for \"" + message + "\"");
    return;
  }
  popup->show();
  if (Object* line = popup->child(1))
    if (Text* t = line->get<Text>()) t->text = message;
  if (Animator* a = popup->get<Animator>()) a->setTrigger("go");
}

void display::addCoins(int amount) {
  globalCoins = int(std::clamp<long long>((long long)globalCoins + amount, 0, kMaxCoins));
}

void display::showCoins() {
  if (Text* t = coinText.get()) t->text = std::to_string(globalCoins);
}

void display::postMessage(const std::string& message) {
  if (Object* popup = blockError.get(); popup && popup->shown()) return;
  BlockPostError(message);
}

const Template* display::itemTemplate(int k) const {
  const Template* const* t = entryOf(items, k);
  return t ? *t : nullptr;
}

const Template* display::blockTemplate(int k) const {
  const Template* const* t = entryOf(blocks, k);
  return t ? *t : nullptr;
}

const Sound* display::soundClip(int k) const { return entryOf(soundClips, k); }

void display::setActiveUIButtons() { action_buttons::follow(*this); }

Routine display::StartPlayerSleep() {
  Ref<display> self(this);
  if (Object* fade = fadeSleep.get()) fade->show();
  co_await wait(3.0f);

  display* d = self.get();
  if (!d) co_return;
  advert_pacing::showIfDue(*d);
  if (Object* fade = d->fadeSleep.get())
    if (Animator* a = fade->get<Animator>()) a->setTrigger("fadeOut");
  day_clock::wakeInTheMorning(*d);
  co_await wait(1.0f);

  d = self.get();
  if (!d) co_return;
  if (Character* s = d->character()) s->wakeUp();
}

AdvertPlacement* display::advertPlacement() const {
  Camera* cam = object().scene().mainCamera();
  return cam ? cam->object().get<AdvertPlacement>() : nullptr;
}

void display::showAd() {
  if (AdvertPlacement* ads = advertPlacement())
    ads->showInit();
  else
    Log::warn("DISPLAY", "no advert service on the main camera");
}

bool display::fullScreenAdLoaded() const {
  AdvertPlacement* ads = advertPlacement();
  return ads && ads->interstitialLoaded();
}

void display::showBanner(bool shown) {
  AdvertPlacement* ads = advertPlacement();
  if (!ads) return;
  if (shown)
    ads->ShowBanner();
  else
    ads->HideBanner();
}

void display::playSound(int k) { playSound(k, aSource.empty() ? nullptr : aSource[0].get()); }

void display::playSound(int k, AudioSource* channel) {
  if (!globalSound) return;
  const Sound* clip = soundClip(k);
  if (!clip) {
    Log::warn("DISPLAY", "no sound-table entry " + std::to_string(k));
    return;
  }
  if (!channel) return;
  channel->clip = *clip;
  channel->play();
}
