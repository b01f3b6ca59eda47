#include "game/day_clock.hpp"

#include "engine/math.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"

namespace day_clock {
namespace {
constexpr float kClockRate = 0.25f;     // clock units per second of frame time, on the frames that step
constexpr float kClockStepGate = 0.01f; // a step falls once more than 0.04 s of frame time gathered
}  // namespace

bool step(display& d, float dt) {
  d.timerWeather += kClockRate * dt;
  if (d.timerWeather <= kClockStepGate) return false;
  showHour(d);
  if (d.dan)
    d.weatherTime += kClockRate * dt;
  else
    d.weatherTime -= kClockRate * dt;
  d.timerWeather = 0;
  // Only the day can end in nightfall and only the night at daybreak: after an uneven pair of frames
  // (0.06 s, then 0.041 s) the clock is still above 30 on the first night step.
  if (d.dan && d.weatherTime > kDayLength) return true;
  if (!d.dan && d.weatherTime < 0) d.dan = true;
  return false;
}

std::string hourText(float clock, bool day) {
  float v = day ? clock * 0.36f : (kDayLength - clock) * 0.36f;
  std::string h = std::to_string(roundHalfEven(v) + 1);
  if (day) return clock > 22.5f ? h + ":00 PM" : "0" + h + ":00 PM";
  return clock > 7.5f ? "0" + h + ":00 AM" : h + ":00 AM";
}

void showHour(display& d) {
  if (Text* t = d.clockText.get()) t->text = hourText(d.weatherTime, d.dan);
}

void showDay(display& d) {
  if (Text* t = d.dayText.get()) t->text = "DAY " + std::to_string(d.dayCount);
}

void setTo(display& d, float clock, bool day) {
  d.weatherTime = clock;
  d.dan = day;
  d.timerWeather = kClockStepGate;
  showHour(d);
}

void wakeInTheMorning(display& d) {
  d.weatherTime = 0;
  if (d.dan) ++d.dayCount;  // lying down before nightfall: nightfall has not counted this day
  d.dan = true;
  showDay(d);
}

}  // namespace day_clock
