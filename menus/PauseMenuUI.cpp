#include "menus/PauseMenuUI.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"
#include "game/advert_pacing.hpp"
#include "game/display.hpp"
#include "menus/pauseButton.hpp"

namespace {
constexpr float kSaveDelay = 0.1f;  // seconds of real time: the saving notice shows first
}  // namespace

void PauseMenuUI::fields(Fields& f) const {
  f.add("savingBlock", savingBlock);
  f.add("pauseButton", pauseButton);
  f.add("dayCount", dayCount);
  f.add("backButtonPause", backButtonPause);
}

void PauseMenuUI::OnClickContinue() {
  pauseButton::setPlayButtonsLive(true);
  if (pauseButton) pauseButton->show();
  if (dayCount) dayCount->show();
  if (backButtonPause) backButtonPause->hide();
  Time::setTimeScale(1);
  if (Object* panel = object().parent()) panel->hide();
}

void PauseMenuUI::OnClickBack() {
  if (savingBlock) savingBlock->show();
  display* d = display::main();
  if (!d) return;
  advert_pacing::showIfDue(*d);
  // The save waits in real time: the game stands still while paused.
  d->EncodeDataVoidTimer(kSaveDelay, true);
}
