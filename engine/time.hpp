#pragma once

/// Game time and real time of the running scene. Written by the frame loop, read by behaviours.
namespace Time {
constexpr float fixedDeltaTime = 0.02f;
/// The longest frame the game simulates; a longer real frame is cut to this.
constexpr float maximumDeltaTime = 1.0f / 3.0f;
/// Fixed steps per frame are capped so a slow frame can't snowball.
constexpr int maximumFixedSteps = 17;

/// Frame time in game seconds (real frame time x time scale, capped); the fixed step inside fixedUpdate.
float deltaTime();
/// Real frame time, ignoring the time scale.
float unscaledDeltaTime();
float timeScale();
void setTimeScale(float scale);
/// Holds game time still (true) or lets it run again, whatever the time scale: a phone stops the game
/// while a full-screen advert covers it. Frames still run, so the UI over it answers; real time goes on.
void setHeld(bool held);
bool held();
/// True while game time can't advance: at time scale 0 (paused) or while held.
bool stopped();
/// True when frames follow the real clock (a window, a page): work too large for one frame is then
/// spread over several. False in a run stepped at a fixed frame time (a check's headless run), where
/// no frame waits on the clock and such work is done at once, in the frame that asks for it.
bool framesOnTheClock();
void setFramesOnTheClock(bool onTheClock);
/// Game seconds since the scene loop began (stands still at time scale 0 and while held).
double time();
/// Real seconds since the loop began.
double realtime();
/// Frames since the loop began.
long frameCount();

// Written by the engine only.
namespace detail {
void beginFrame(float realSeconds);
void enterFixedStep(bool inside);
void reset();
}  // namespace detail
}  // namespace Time
