// The browser's loop: each of the page's animation frames runs one frame. The browser paces them to the
// display and stops them while the page is hidden; a frame never blocks or waits.
#include <emscripten.h>

#include <utility>

#include "engine/main_loop.hpp"

namespace MainLoop {
namespace {
std::function<bool()> frameOnce;
std::function<void()> finishOnce;

void animationFrame() {
  if (frameOnce && frameOnce()) return;
  emscripten_cancel_main_loop();
  // Moved out first: `finish` may tear down what the frame function holds.
  auto frame = std::move(frameOnce);
  auto finish = std::move(finishOnce);
  frameOnce = nullptr;
  finishOnce = nullptr;
  if (finish) finish();
}
}  // namespace

void run(bool, std::function<bool()> frame, std::function<void()> finish) {
  frameOnce = std::move(frame);
  finishOnce = std::move(finish);
  // 0 frames a second: the browser's animation frames. No simulated infinite loop: `run` returns, and
  // what the frames use lives on the heap, not on a stack that the browser unwinds.
  emscripten_set_main_loop(animationFrame, 0, 0);
}

bool inBrowser() { return true; }
}  // namespace MainLoop
