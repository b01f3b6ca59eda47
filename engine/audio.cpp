#include "engine/audio.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/log.hpp"

// --- RecordingAudio -------------------------------------------------------------------------------

Sound RecordingAudio::load(const SoundData& clip) {
  if (clip.samples.empty() || clip.rate <= 0)
    Log::warn("AUDIO", "clip \"" + clip.name + "\" has no samples; it will play as silence");
  clips_.push_back(clip);
  return Sound{int(clips_.size()) - 1};
}

std::string RecordingAudio::nameOf(Sound clip) const {
  if (clip.id < 0 || clip.id >= int(clips_.size())) return "";
  return clips_[size_t(clip.id)].name;
}

void RecordingAudio::play(int channel, Sound clip, bool loop) {
  // Every request is recorded, also one without a clip: tests check what the game asked for.
  played_.push_back(PlayedSound{channel, clip, nameOf(clip), loop});
  if (!clip.valid()) return;  // "no clip" plays nothing and leaves the channel as it was
  if (clip.id >= int(clips_.size())) {
    Log::warn("AUDIO", "play of unknown clip id " + std::to_string(clip.id) + " on channel " +
                           std::to_string(channel) + " ignored");
    return;
  }
  Channel state{clip, loop, now_, now_ + double(clips_[size_t(clip.id)].seconds())};
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [channel](const auto& entry) { return entry.first == channel; });
  if (it == channels_.end())
    channels_.emplace_back(channel, state);
  else
    it->second = state;
}

void RecordingAudio::stop(int channel) {
  std::erase_if(channels_, [channel](const auto& entry) { return entry.first == channel; });
}

void RecordingAudio::endLoop(int channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [channel](const auto& entry) { return entry.first == channel; });
  if (it == channels_.end() || !it->second.loop) return;
  Channel& state = it->second;
  double length = state.endsAt - state.startedAt;
  state.loop = false;
  if (length <= 0) return;
  double passes = std::floor((now_ - state.startedAt) / length) + 1;
  state.endsAt = state.startedAt + passes * length;
}

bool RecordingAudio::isPlaying(int channel) const {
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [channel](const auto& entry) { return entry.first == channel; });
  if (it == channels_.end()) return false;
  const Channel& state = it->second;
  return state.loop || now_ < state.endsAt;
}

// --- The process-wide device and the clip names ---------------------------------------------------

namespace {
std::unique_ptr<AudioBackend>& installedBackend() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudio>();
  return backend;
}

std::unordered_map<std::string, Sound>& soundNames() {
  static std::unordered_map<std::string, Sound> names;
  return names;
}
}  // namespace

AudioBackend& audio() { return *installedBackend(); }

void setAudio(std::unique_ptr<AudioBackend> backend) {
  // Handles belong to the backend that made them, so names registered against the old one would
  // point at the wrong clips (or none) in the new one: clips must be loaded again after a swap.
  soundNames().clear();
  installedBackend() = backend ? std::move(backend) : std::make_unique<RecordingAudio>();
}

Sound soundNamed(const std::string& name) {
  if (name.empty()) return Sound{};
  auto it = soundNames().find(name);
  if (it == soundNames().end()) {
    Log::warn("AUDIO", "no clip named \"" + name + "\" was loaded");
    return Sound{};
  }
  return it->second;
}

void registerSoundName(const std::string& name, Sound clip) {
  if (name.empty()) {
    Log::warn("AUDIO", "a clip cannot be registered under an empty name");
    return;
  }
  soundNames()[name] = clip;
}
