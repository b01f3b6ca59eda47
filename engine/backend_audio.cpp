#include "engine/backend_audio.hpp"

#include "engine/audio.hpp"
#include "engine/audio_sdl.hpp"

namespace {
const AudioBackend* installed = nullptr;  // the SDL backend this function put in place, if still current
}

bool installSdlAudio() {
  if (installed && installed == &audio()) return true;
  std::unique_ptr<AudioBackend> device = makeSdlAudio();
  if (!device) return false;
  installed = device.get();
  setAudio(std::move(device));
  return true;
}
