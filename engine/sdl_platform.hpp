#pragma once
// Private to the SDL backend: what differs between the desktop's window and the browser's canvas.
#include <SDL.h>

class SdlBackend;

namespace SdlPlatform {
/// The window's size in pixels and flags, and how it is drawn, before it opens. The desktop opens the
/// asked size, resizable. The browser's canvas fills the page at the device's pixel ratio (a phone's
/// 915 x 412 page at 2.625 draws 2402 x 1082 pixels), whatever was asked, and follows the page's size
/// itself; a browser that has no graphics processor for it draws in SDL's software renderer, which
/// beats a WebGL that the browser itself runs in software.
void prepareWindow(int& w, int& h, Uint32& flags);
/// Before the sound device opens at `rate`. The browser's sound context runs at a rate of its own, to
/// which SDL would convert every clip as it loads: one made at the clips' rate plays them as they are.
void prepareSound(int rate);
/// After the window opened, and before it closes. The browser tells of a page going to the background
/// (hidden, or closed) between animation frames, and a hidden page gets no more frames: the game hears
/// of it at once, as a phone's app does, so that it saves and falls silent before the page may go.
void opened(SdlBackend& backend, SDL_Window* window);
void closing(SdlBackend& backend);
/// The game's text keyboard opened (true) or closed: SDL's text input starts or stops. The browser on a
/// phone or tablet also gives a text field of the page the focus, so that the device shows its own
/// keyboard, whose typing reaches the game's text keyboard.
void textInput(bool open);
}  // namespace SdlPlatform
