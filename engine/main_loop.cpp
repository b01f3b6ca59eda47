// The desktop's loop: frames one after another on the program's thread, paced to about 60 a second.
#include "engine/main_loop.hpp"

#include <SDL.h>

namespace MainLoop {
namespace {
constexpr double kTargetFrameSeconds = 1.0 / 60.0;
}  // namespace

void run(bool paced, std::function<bool()> frame, std::function<void()> finish) {
  const double frequency = double(SDL_GetPerformanceFrequency());
  for (;;) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!frame()) break;
    if (!paced) continue;
    // A faster display, or a driver that ignores vsync, would run the frames back to back.
    const double spare = kTargetFrameSeconds - double(SDL_GetPerformanceCounter() - start) / frequency;
    if (spare > 0.002) SDL_Delay(Uint32(spare * 1000.0));
  }
  if (finish) finish();
}

bool inBrowser() { return false; }
}  // namespace MainLoop
