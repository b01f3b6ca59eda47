#pragma once
// The sound table `soundClips` and the sound setting `globalSound`: a sound plays only when the sound
// is on, on the controller's own channels (`aSource`, its object's audio sources) or on a caller's.
// Called through the controller (`display::playSound`, `display::soundClip`) from editing/, living/,
// inventory/ and player/.
class AudioSource;
class display;
struct Sound;

namespace sound_table {

/// Gathers the controller object's audio sources as its channels, channel 0 first.
void gatherChannels(display& d);
/// Entry `k` of the sound table, or nullptr when the table has none there.
const Sound* clip(const display& d, int k);
/// Plays entry `k` on `channel` when the sound is switched on; a missing entry is logged, a missing
/// channel plays nothing.
void play(display& d, int k, AudioSource* channel);
/// The same on the controller's channel 0.
void play(display& d, int k);

}  // namespace sound_table
