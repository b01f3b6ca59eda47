#pragma once
#include <memory>

#include "engine/audio.hpp"

/// Opens the sound device through SDL_mixer (initialising SDL's audio subsystem if the caller has
/// not) and returns a backend that plays on it. Returns nullptr, with an "AUDIO" warning, when no
/// device can be opened (no sound card, headless run) or one is already open: the caller then keeps
/// the silent backend. Only one such backend may exist at a time; it closes the device when destroyed.
std::unique_ptr<AudioBackend> makeSdlAudio();
