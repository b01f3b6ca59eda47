#include "engine/audio_sdl.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/log.hpp"
#include "engine/sdl_platform.hpp"

namespace {
constexpr int kMixerChannels = 64;
constexpr int kDeviceRate = 22050;  // the rate the clips are synthesised at: no resampling
constexpr int kDeviceChannels = 2;
constexpr int kChunkFrames = 1024;  // ~46 ms at 22050 Hz: low latency without drop-outs on phones

bool deviceInUse = false;  // SDL_mixer has one device per process

void putLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

/// A complete 16-bit mono PCM WAV file of `clip`, so that SDL_mixer converts it to the device's format.
std::vector<uint8_t> wavFile(const SoundData& clip) {
  const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
  std::vector<uint8_t> wav;
  wav.reserve(44 + dataBytes);
  auto tag = [&wav](const char* text) { wav.insert(wav.end(), text, text + 4); };
  tag("RIFF");
  putLe(wav, 36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  putLe(wav, 16, 4);                      // format chunk size
  putLe(wav, 1, 2);                       // PCM
  putLe(wav, 1, 2);                       // mono
  putLe(wav, uint32_t(clip.rate), 4);     // frames per second
  putLe(wav, uint32_t(clip.rate) * 2, 4); // bytes per second
  putLe(wav, 2, 2);                       // bytes per frame
  putLe(wav, 16, 2);                      // bits per sample
  tag("data");
  putLe(wav, dataBytes, 4);
  for (int16_t sample : clip.samples) putLe(wav, uint16_t(sample), 2);
  return wav;
}

class SdlAudio : public AudioBackend {
public:
  SdlAudio() : mixer_(kMixerChannels) { deviceInUse = true; }

  ~SdlAudio() override {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceInUse = false;
  }

  Sound load(const SoundData& clip) override {
    Mix_Chunk* chunk = nullptr;
    if (clip.samples.empty() || clip.rate <= 0) {
      Log::warn("AUDIO", "clip \"" + clip.name + "\" has no samples; it will play as silence");
    } else {
      std::vector<uint8_t> wav = wavFile(clip);
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
      if (!chunk)
        Log::warn("AUDIO", "cannot load clip \"" + clip.name + "\": " + Mix_GetError());
    }
    // A clip that failed still gets a handle, so that the caller's table keeps its indices.
    chunks_.push_back(chunk);
    return Sound{int(chunks_.size()) - 1};
  }

  void play(int channel, Sound clip, bool loop) override {
    if (!clip.valid()) return;
    if (clip.id >= int(chunks_.size())) {
      Log::warn("AUDIO", "play of unknown clip id " + std::to_string(clip.id) + " ignored");
      return;
    }
    Mix_Chunk* chunk = chunks_[size_t(clip.id)];
    if (!chunk) return;
    const int mix = mixerChannelFor(channel);
    if (Mix_PlayChannel(mix, chunk, loop ? -1 : 0) < 0) {
      Log::warn("AUDIO", std::string("cannot play a clip: ") + Mix_GetError());
      return;
    }
    started_[channel] = {SDL_GetTicks64(), chunk->alen};
    // Starting a channel un-pauses it; while in the background it must stay silent.
    if (paused_) Mix_Pause(mix);
  }

  void stop(int channel) override {
    auto it = mixerOfKey_.find(channel);
    if (it != mixerOfKey_.end()) Mix_HaltChannel(it->second);
  }

  void endLoop(int channel) override {
    auto it = mixerOfKey_.find(channel);
    auto st = started_.find(channel);
    if (it == mixerOfKey_.end() || st == started_.end() || !Mix_Playing(it->second)) return;
    // Bytes per millisecond of the device format: the pass in progress ends, then the channel stops.
    const uint64_t bytesPerMs = uint64_t(kDeviceRate) * kDeviceChannels * 2 / 1000;
    const uint64_t lengthMs = bytesPerMs ? st->second.bytes / bytesPerMs : 0;
    if (lengthMs == 0) return;
    const uint64_t elapsed = SDL_GetTicks64() - st->second.ticks;
    Mix_ExpireChannel(it->second, int(lengthMs - elapsed % lengthMs));
  }

  bool isPlaying(int channel) const override {
    auto it = mixerOfKey_.find(channel);
    return it != mixerOfKey_.end() && Mix_Playing(it->second) != 0;
  }

  void setPaused(bool paused) override {
    paused_ = paused;
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }

private:
  struct MixerChannel {
    int key = 0;
    bool owned = false;
    uint64_t lastUsed = 0;
  };

  /// The mixer channel of engine channel `key`: its own if it still holds one, otherwise a free one,
  /// then the least recently used idle one, and only when all are busy the least recently used.
  int mixerChannelFor(int key) {
    int mix = -1;
    if (auto it = mixerOfKey_.find(key); it != mixerOfKey_.end()) {
      mix = it->second;
    } else {
      mix = pickChannel();
      MixerChannel& slot = mixer_[size_t(mix)];
      if (slot.owned) {
        if (Mix_Playing(mix)) Log::info("AUDIO", "all mixer channels busy; the oldest sound is cut");
        mixerOfKey_.erase(slot.key);
      }
      slot.key = key;
      slot.owned = true;
      mixerOfKey_[key] = mix;
    }
    mixer_[size_t(mix)].lastUsed = ++useClock_;
    return mix;
  }

  int pickChannel() const {
    int idle = -1, busy = -1;
    for (int i = 0; i < int(mixer_.size()); ++i) {
      const MixerChannel& slot = mixer_[size_t(i)];
      if (!slot.owned) return i;
      int& best = Mix_Playing(i) ? busy : idle;
      if (best < 0 || slot.lastUsed < mixer_[size_t(best)].lastUsed) best = i;
    }
    return idle >= 0 ? idle : busy;
  }

  std::vector<Mix_Chunk*> chunks_;
  std::vector<MixerChannel> mixer_;
  std::unordered_map<int, int> mixerOfKey_;
  struct Started {
    uint64_t ticks;
    uint64_t bytes;
  };
  std::unordered_map<int, Started> started_;
  uint64_t useClock_ = 0;
  bool paused_ = false;
};
}  // namespace

std::unique_ptr<AudioBackend> makeSdlAudio() {
  if (deviceInUse) {
    Log::warn("AUDIO", "the sound device is already open; keeping the silent backend");
    return nullptr;
  }
  // Counted by SDL, so this pairs with the quit in the destructor whether or not the caller
  // initialised audio already.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warn("AUDIO", std::string("no audio subsystem, sound is off: ") + SDL_GetError());
    return nullptr;
  }
  SdlPlatform::prepareSound(kDeviceRate);
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kChunkFrames) != 0) {
    Log::warn("AUDIO", std::string("cannot open the sound device, sound is off: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_AllocateChannels(kMixerChannels) < kMixerChannels) {
    Log::warn("AUDIO", "cannot allocate the mixer channels, sound is off");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  Log::info("AUDIO", "sound device open: " + std::to_string(rate) + " Hz, " +
                         std::to_string(channels) + " channel(s)");
  return std::make_unique<SdlAudio>();
}
