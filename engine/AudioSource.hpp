#pragma once
#include "engine/audio.hpp"
#include "engine/component.hpp"

/// A sound channel on an object ("its sound channels" = `object.getAll<AudioSource>()`, in order).
class AudioSource : public Component {
public:
  Sound clip;
  bool loop = false;

  AudioSource();
  const char* className() const override { return "AudioSource"; }
  void fields(Fields& f) const override;
  void detached() override;

  /// Plays `clip` from the start (replacing what this channel plays).
  void play();
  void stop();
  /// Switches the looping off: the pass under way finishes, then the channel falls silent.
  void endLoop();
  bool isPlaying() const;
  /// The key of this channel at the sound device.
  int channel() const { return channel_; }

private:
  int channel_;
};
