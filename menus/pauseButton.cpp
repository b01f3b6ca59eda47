#include "menus/pauseButton.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "game/advert_pacing.hpp"
#include "game/display.hpp"

void pauseButton::fields(Fields& f) const {
  f.add("pauseButton2", pauseButton2);
  f.add("dayCount", dayCount);
}

void pauseButton::onClickPause() {
  // After death the game-over screen is the only way on; Escape must not open the pause panel under it.
  display* d = display::main();
  if (d && !d->playerAlive()) return;
  if (d) advert_pacing::showIfDue(*d);
  freeze();
}

void pauseButton::onApplicationPause(bool paused) {
  // Going to the background pauses a game in play, so that it comes back paused (the controller
  // saves it on the way). No advert: nobody is looking.
  display* d = display::main();
  if (paused && Time::timeScale() != 0 && d && d->playerAlive()) freeze();
}

void pauseButton::setPlayButtonsLive(bool live) {
  display* d = display::main();
  if (!d) return;
  std::vector<ObjectRef> buttons = d->uiButtons;
  buttons.push_back(d->jumpButton);
  for (const ObjectRef& b : buttons)
    if (Button* button = b ? b->get<Button>() : nullptr) button->interactable = live;
}

void pauseButton::freeze() {
  setPlayButtonsLive(false);
  display* d = display::main();
  if (d && d->pauseUI) d->pauseUI->show();
  if (pauseButton2) pauseButton2->show();
  if (dayCount) dayCount->hide();
  if (Object* group = object().parent()) group->hide();
  Time::setTimeScale(0);
}
