#include "menus/PauseMenuUI.hpp"

#include "engine/fields.hpp"
#include "engine/game_loop.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"
#include "menus/pause_adverts.hpp"

void PauseMenuUI::fields(Fields& f) const {
  f.add("savingBlock", savingBlock);
  f.add("pauseButton", pauseButton);
  f.add("dayCount", dayCount);
  f.add("backButtonPause", backButtonPause);
}

void PauseMenuUI::OnClickContinue() {
  if (pauseButton) pauseButton->show();
  if (dayCount) dayCount->show();
  if (backButtonPause) backButtonPause->hide();
  Time::setTimeScale(1);
  if (Object* panel = object().parent()) panel->hide();
}

void PauseMenuUI::OnClickBack() {
  if (savingBlock) savingBlock->show();
  showAdvertIfDue();
  startRoutine(leaveForMenu());
}

Routine PauseMenuUI::leaveForMenu() {
  // Real time: the game stands still while paused. The saved game is written here once it exists.
  co_await waitRealtime(0.1f);
  Time::setTimeScale(1);
  SceneManager::load("Menu");
}
