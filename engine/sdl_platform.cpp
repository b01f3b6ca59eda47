// The desktop's window: the asked size, resizable; SDL's events arrive with the frames, and the text
// keyboard types through SDL's own text input. A desktop has a keyboard and a mouse: it is no phone.
#include "engine/platform.hpp"
#include "engine/sdl_platform.hpp"

PlatformKind Platform::deviceKind() { return PlatformKind::Other; }

namespace SdlPlatform {
void prepareWindow(int&, int&, Uint32& flags) { flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN; }
void prepareSound(int) {}
void opened(SdlBackend&, SDL_Window*) {}
void closing(SdlBackend&) {}
void textInput(bool open) {
  if (open)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}
}  // namespace SdlPlatform
