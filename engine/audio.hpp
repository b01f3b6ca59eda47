#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/sound_data.hpp"

/// A handle to a loaded sound clip. Default = no clip (playing it does nothing).
struct Sound {
  int id = -1;
  bool valid() const { return id >= 0; }
  bool operator==(const Sound&) const = default;
};

/// The sound device. Channels are identified by a key that the engine gives each `AudioSource`.
/// The desktop backend plays through SDL_mixer; tests use `RecordingAudio`, which plays nothing and
/// remembers what played where.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  /// Makes the clip playable; returns its handle.
  virtual Sound load(const SoundData& clip) = 0;
  /// Starts `clip` on `channel`, replacing what that channel played.
  virtual void play(int channel, Sound clip, bool loop) = 0;
  virtual void stop(int channel) = 0;
  /// Lets a looping channel finish the pass it is in and then fall silent.
  virtual void endLoop(int channel) = 0;
  virtual bool isPlaying(int channel) const = 0;
  /// Silences everything while the game is in the background.
  virtual void setPaused(bool paused) = 0;
  /// Advances the backend's own clock (the recording backend ends one-shot clips by it).
  virtual void advance(float realSeconds) { (void)realSeconds; }
};

/// One entry of what a `RecordingAudio` was asked to play.
struct PlayedSound {
  int channel;
  Sound clip;
  std::string clipName;
  bool loop;
};

/// A silent backend for tests and headless runs: records every play; a one-shot clip counts as playing
/// for its length of backend time, a looped one until stopped.
class RecordingAudio : public AudioBackend {
public:
  Sound load(const SoundData& clip) override;
  void play(int channel, Sound clip, bool loop) override;
  void stop(int channel) override;
  void endLoop(int channel) override;
  bool isPlaying(int channel) const override;
  void setPaused(bool paused) override { paused_ = paused; }
  void advance(float realSeconds) override { now_ += realSeconds; }

  bool paused() const { return paused_; }
  const std::vector<PlayedSound>& played() const { return played_; }
  void clearPlayed() { played_.clear(); }
  /// The name of the clip that `clip` was loaded from ("" when unknown).
  std::string nameOf(Sound clip) const;

private:
  struct Channel {
    Sound clip;
    bool loop = false;
    double startedAt = 0;
    double endsAt = 0;  // end of the first pass
  };
  std::vector<SoundData> clips_;
  std::vector<PlayedSound> played_;
  std::vector<std::pair<int, Channel>> channels_;
  double now_ = 0;
  bool paused_ = false;
};

/// The process's sound device; a `RecordingAudio` until the desktop backend installs SDL_mixer.
AudioBackend& audio();
void setAudio(std::unique_ptr<AudioBackend> backend);
/// Every clip loaded by name, so content can look up a synthesised clip ("" = none).
Sound soundNamed(const std::string& name);
void registerSoundName(const std::string& name, Sound clip);
