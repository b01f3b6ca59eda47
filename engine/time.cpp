/*
 * Keeps one process-wide set of clocks: beginFrame turns a measured frame length into a real and a
 * game delta and adds each to its running total, which the getters report until the next frame.
 */
#include "engine/time.hpp"

#include <algorithm>

namespace Time {
namespace {
float scale = 1.0f;
float frameDt = 0.0f;
float realDt = 0.0f;
double gameClock = 0.0;
double realClock = 0.0;
long frames = 0;
bool inFixed = false;
bool holding = false;
bool onClock = true;
}  // namespace

float deltaTime() { return inFixed ? fixedDeltaTime : frameDt; }
float unscaledDeltaTime() { return realDt; }
float timeScale() { return scale; }
void setTimeScale(float s) { scale = std::max(0.0f, s); }
void setHeld(bool h) { holding = h; }
bool held() { return holding; }
bool framesOnTheClock() { return onClock; }
void setFramesOnTheClock(bool onTheClock) { onClock = onTheClock; }
bool stopped() { return holding || scale == 0; }
double time() { return gameClock; }
double realtime() { return realClock; }
long frameCount() { return frames; }

namespace detail {
void beginFrame(float realSeconds) {
  realDt = std::max(0.0f, realSeconds);
  // The cut comes before the scaling: a 0.5 s frame at scale 2 advances the game by about 0.67 s,
  // not 1 s.
  frameDt = holding ? 0.0f : std::min(realDt, maximumDeltaTime) * scale;
  gameClock += frameDt;
  realClock += realDt;
  ++frames;
}
void enterFixedStep(bool inside) { inFixed = inside; }
// onClock keeps its value across a reset.
void reset() {
  scale = 1.0f;
  frameDt = realDt = 0.0f;
  gameClock = realClock = 0.0;
  frames = 0;
  inFixed = false;
  holding = false;
}
}  // namespace detail
}  // namespace Time
