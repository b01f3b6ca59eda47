/*
 * Looks up sounds in the controller's table and starts them on a channel. The sound setting is
 * tested first, so a missing entry is logged only while sound is on.
 */
#include "game/sound_table.hpp"

#include <string>

#include "engine/AudioSource.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "game/display.hpp"
#include "game/table_entry.hpp"

namespace sound_table {

void gatherChannels(display& d) {
  // Emptied first, so gathering again lists no source twice.
  d.aSource.clear();
  for (AudioSource* a : d.object().getAll<AudioSource>()) d.aSource.emplace_back(a);
}

const Sound* clip(const display& d, int k) { return tableEntry(d.soundClips, k); }

void play(display& d, int k, AudioSource* channel) {
  if (!d.globalSound) return;
  const Sound* entry = clip(d, k);
  if (!entry) {
    Log::warn("DISPLAY", "no sound-table entry " + std::to_string(k));
    return;
  }
  if (!channel) return;
  channel->clip = *entry;
  channel->play();
}

void play(display& d, int k) { play(d, k, d.aSource.empty() ? nullptr : d.aSource[0].get()); }

}  // namespace sound_table
