#include "menus/pauseButton.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"
#include "game/display.hpp"
#include "menus/pause_adverts.hpp"

void pauseButton::fields(Fields& f) const {
  f.add("pauseButton2", pauseButton2);
  f.add("dayCount", dayCount);
}

void pauseButton::onClickPause() {
  display* d = display::main();
  showAdvertIfDue();
  if (d && d->pauseUI) d->pauseUI->show();
  if (pauseButton2) pauseButton2->show();
  if (dayCount) dayCount->hide();
  if (Object* group = object().parent()) group->hide();
  Time::setTimeScale(0);
}
