#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// A synthesised sound clip: mono 16-bit samples at `rate` per second.
struct SoundData {
  std::string name;
  int rate = 22050;
  std::vector<int16_t> samples;
  float seconds() const { return rate > 0 ? float(samples.size()) / float(rate) : 0.0f; }
};
