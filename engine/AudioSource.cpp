/*
 * Passes each call on to the installed audio device under a channel number that the component
 * takes when constructed and keeps.
 */
#include "engine/AudioSource.hpp"

#include "engine/fields.hpp"

namespace {
int nextChannel = 1;
}

AudioSource::AudioSource() : channel_(nextChannel++) {}

void AudioSource::fields(Fields& f) const {
  f.add("clip", clip);
  f.add("loop", loop);
}

// The device knows the channel by number alone, so a loop would outlast the component without this
// stop.
void AudioSource::detached() { audio().stop(channel_); }
void AudioSource::play() {
  if (clip.valid()) audio().play(channel_, clip, loop);
}
void AudioSource::stop() { audio().stop(channel_); }
void AudioSource::endLoop() {
  loop = false;
  audio().endLoop(channel_);
}
bool AudioSource::isPlaying() const { return audio().isPlaying(channel_); }
