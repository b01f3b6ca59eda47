#pragma once
#include <functional>

/// Who drives the frames: on the desktop a plain loop on the program's own thread; in the browser the
/// page's animation frames (the browser owns the loop, and a frame must return to it).
namespace MainLoop {
/// Calls `frame` once a frame until it returns false, then `finish` once. A paced loop keeps about 60
/// frames a second on the desktop when vsync does not (a headless run goes as fast as it can); in the
/// browser each animation frame runs one frame and nothing waits. On the desktop this returns after
/// `finish`; in the browser it returns at once, so whatever the two use must outlive the caller.
void run(bool paced, std::function<bool()> frame, std::function<void()> finish);
/// Whether the frames are the browser's: `run` returns before the first, so the caller's exit status
/// is only reported (in `finish`), and the page's address gave the program options.
bool inBrowser();
}  // namespace MainLoop
