#pragma once
// The day clock: the clock value `weatherTime` runs up through the day (0 to 30) and back down through
// the night, stepped by the controller each frame; its label `clockText`, the day label `dayText`, and
// sleeping through to morning. Called from game/ (the controller, nightfall, sleep, the saved game) and
// bench/ (a scene set up at an hour).
#include <string>

class display;

namespace day_clock {

/// The clock value at which the day ends in nightfall (and from which the night runs back to 0).
inline constexpr float kDayLength = 30;

/// One frame of `dt` seconds: only the frame on which a step falls moves the clock, so its speed follows
/// the frame rate. Returns true when the day ended on this frame (the caller brings the night); the
/// night ending turns `dan` back to day here.
bool step(display& d, float dt);

/// The clock label of a clock value by day or by night: "01:00 PM" at clock 0 by day, "12:00 AM"
/// at the end of the night. The leading "0" follows the clock thresholds 22.5 and 7.5.
std::string hourText(float clock, bool day);
/// Writes `hourText` of the controller's clock into its clock label.
void showHour(display& d);
/// Writes "DAY n" of the controller's day count into its day label.
void showDay(display& d);

/// Sets the clock to `clock` by day (`day`) or by night, its labels following; the next frame takes a
/// clock step, as on a frame just after one.
void setTo(display& d, float clock, bool day);

/// The sleeper wakes in the morning: the clock starts a new day at 0 (a day slept through before
/// nightfall counts as a day gone).
void wakeInTheMorning(display& d);

}  // namespace day_clock
