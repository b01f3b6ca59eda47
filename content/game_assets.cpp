#include "content/game_assets.hpp"

#include "content/art/art.hpp"
#include "content/sounds.hpp"
#include "engine/sprite.hpp"

namespace {
/// The clips are synthesised once; loading them into a device is cheap and happens per device.
const std::vector<SoundData>& synthesised() {
  static const std::vector<SoundData> clips = synthesiseSoundTable();
  return clips;
}

const std::vector<SoundData>& synthesisedEffects() {
  static const std::vector<SoundData> clips = synthesiseEffects();
  return clips;
}

/// True when the loaded handles still name our clips in the current device. A recording device made
/// for a test can sit at the address of an earlier one, so it is asked what its handles hold.
bool stillLoaded(const GameSounds& s, const AudioBackend* loadedInto) {
  if (loadedInto != &audio() || s.table.empty()) return false;
  auto* recording = dynamic_cast<const RecordingAudio*>(&audio());
  if (!recording) return true;
  return recording->nameOf(s.table.front()) == synthesised().front().name &&
         recording->nameOf(s.tntExplosion) == synthesised()[size_t(kTntExplosionClip)].name &&
         !s.effects.empty() && recording->nameOf(s.effects.back()) == synthesisedEffects().back().name;
}
}  // namespace

void ensureGameArt() {
  static bool drawn = false;
  if (drawn) return;
  drawGameArt(SpriteSheet::global());
  SpriteSheet::global().pack();
  drawn = true;
}

const GameSounds& gameSounds() {
  static GameSounds sounds;
  static const AudioBackend* loadedInto = nullptr;
  if (stillLoaded(sounds, loadedInto)) return sounds;
  sounds = {};
  const auto& clips = synthesised();
  for (size_t i = 0; i < clips.size(); ++i) {
    Sound s = audio().load(clips[i]);
    registerSoundName(clips[i].name, s);
    if (int(i) == kTntExplosionClip)
      sounds.tntExplosion = s;
    else if (int(i) < kTntExplosionClip)
      sounds.table.push_back(s);
  }
  for (const SoundData& clip : synthesisedEffects()) {
    Sound s = audio().load(clip);
    registerSoundName(clip.name, s);
    sounds.effects.push_back(s);
  }
  loadedInto = &audio();
  return sounds;
}
