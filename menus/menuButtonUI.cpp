// The main menu's buttons: a new game (with the confirmation over a saved one), continuing, the
// how-to-play panel, quitting and the rewarded advert.
#include "menus/menuButtonUI.hpp"

#include "engine/fields.hpp"
#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "game/advert_placement.hpp"
#include "game/display.hpp"
#include "game/saved_game.hpp"

namespace {
constexpr int kGameScene = 1;
constexpr Color kInert{1, 1, 1, 0.5f};

template <class Interface>
Interface* onMainCamera() {
  Camera* cam = hasCurrentScene() ? currentScene().mainCamera() : nullptr;
  return cam ? cam->object().get<Interface>() : nullptr;
}

/// Half opacity for a button and its caption.
void dim(Object& button) {
  if (Image* picture = button.get<Image>()) picture->color = kInert;
  for (int i = 0; i < button.childCount(); ++i)
    if (Text* caption = button.child(i)->get<Text>()) caption->color.a = kInert.a;
}
}  // namespace

void menuButtonUI::fields(Fields& f) const {
  f.add("haveLoadGame", haveLoadGame);
  f.add("newGameSure", newGameSure);
  f.add("howTo", howTo);
}

void menuButtonUI::created() {
  haveLoadGame = false;
  const std::string& name = object().name;
  if (name == "loadGame") {
    if (!saved_game::exists(store())) {
      dim(object());
      return;
    }
    haveLoadGame = true;
  } else if (name == "play") {
    haveLoadGame = saved_game::exists(store());
  }
}

void menuButtonUI::newGame() {
  if (haveLoadGame) {
    if (Object* sure = newGameSure.get()) sure->show();
    return;
  }
  startGame(0);
}

void menuButtonUI::onClickYes() {
  // The saved game goes; what the player bought and chose stays. One transaction: a crash keeps the
  // old store or the new one, never half of each.
  KeyValueStore& kv = store();
  bool ok = kv.transaction([&kv] {
    saved_game::clearKeepingSettings(kv, display::globalCoins);
    kv.setInt(saved_game::kLoadGame, 0);
  });
  if (!ok) Log::error("MENU", "the saved game could not be cleared for a new game");
  startGame(0);
}

void menuButtonUI::onClickNo() {
  if (Object* panel = object().parent()) panel->hide();
}

void menuButtonUI::ExitTutorial() {
  if (Object* panel = object().parent()) panel->hide();
}

void menuButtonUI::loadGame() {
  if (haveLoadGame) startGame(1);
}

void menuButtonUI::HowToPlay() {
  if (Object* panel = howTo.get()) panel->show();
}

void menuButtonUI::exitGame() { Platform::quit(); }

void menuButtonUI::OnClickRewarded() {
  if (RewardedAdvert* ads = onMainCamera<RewardedAdvert>())
    ads->ShowRewardedAd();
  else
    Log::warn("MENU", "no rewarded advert service on the main camera");
}

void menuButtonUI::startGame(int loadGame) {
  if (GameStartAdvert* ads = onMainCamera<GameStartAdvert>()) ads->showInit();
  store().setInt(saved_game::kLoadGame, loadGame);
  startRoutine(changeToGame());
}

Routine menuButtonUI::changeToGame() {
  co_await wait(kChangeDelay);
  SceneManager::load(kGameScene);
}
