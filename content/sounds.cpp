#include "content/sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

// Every clip is built from a few noise and tone envelopes at start-up. Each clip draws from its own
// generator with a fixed seed, so a clip sounds the same on every run and does not change when
// another clip's recipe does. Phone speakers reproduce little below ~200 Hz, so the low sounds
// carry their body in the 150-500 Hz range as well as their thump.

namespace {
constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

using Samples = std::vector<float>;

Samples silence(float seconds) { return Samples(size_t(std::lround(seconds * kRate)), 0.0f); }
float timeOf(size_t i) { return float(i) / float(kRate); }
size_t sampleAt(float seconds) { return size_t(std::max(0L, std::lround(seconds * kRate))); }

/// xorshift32: small, fast and the same on every platform.
class Noise {
public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float white() { return uniform(-1.0f, 1.0f); }
  float uniform(float low, float high) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return low + (high - low) * float(state_ >> 8) / float(1u << 24);
  }

private:
  uint32_t state_;
};

/// Linear rise over `attack` seconds, then exponential fall with time constant `decay`; 0 before t=0.
float envelope(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

/// Glide from `from` to `to` over `seconds`, evenly in pitch (exponentially in Hz).
float glide(float t, float seconds, float from, float to) {
  float x = std::clamp(t / seconds, 0.0f, 1.0f);
  return from * std::pow(to / from, x);
}

class Oscillator {
public:
  float sine(float hz) {
    float value = std::sin(2 * kPi * float(phase_));
    advance(hz);
    return value;
  }
  /// Band-limited sawtooth (polyBLEP), so that high voices do not alias into hiss.
  float saw(float hz) {
    double dt = std::min(double(hz) / kRate, 0.5);
    double value = 2 * phase_ - 1 - blep(phase_, dt);
    advance(hz);
    return float(value);
  }

private:
  static double blep(double t, double dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
      t = (t - 1) / dt;
      return t * t + t + t + 1;
    }
    return 0;
  }
  void advance(float hz) {
    phase_ += double(hz) / kRate;
    phase_ -= std::floor(phase_);
  }
  double phase_ = 0;
};

/// Topology-preserving state-variable filter: stays stable while its cutoff moves every sample.
class Filter {
public:
  struct Out {
    float low, band, high;
  };
  /// `band` is normalised to unit gain at the centre frequency.
  Out step(float x, float hz, float q) {
    float g = std::tan(kPi * std::clamp(hz, 10.0f, 0.45f * kRate) / kRate);
    float k = 1.0f / q;
    float a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    float v3 = x - ic2_;
    float v1 = a1 * ic1_ + a2 * v3;
    float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, k * v1, x - k * v1 - v2};
  }
  float lowpass(float x, float hz, float q = 0.707f) { return step(x, hz, q).low; }
  float bandpass(float x, float hz, float q) { return step(x, hz, q).band; }
  float highpass(float x, float hz, float q = 0.707f) { return step(x, hz, q).high; }

private:
  float ic1_ = 0, ic2_ = 0;
};

/// Three parallel resonances shaping a buzz into a vowel.
struct Vowel {
  std::array<float, 3> hz;
  std::array<float, 3> q;
  std::array<float, 3> gain;
};

class FormantBank {
public:
  float step(float x, const Vowel& v) {
    float sum = 0;
    for (size_t i = 0; i < 3; ++i) sum += v.gain[i] * filters_[i].bandpass(x, v.hz[i], v.q[i]);
    return sum;
  }

private:
  std::array<Filter, 3> filters_;
};

Vowel mix(const Vowel& a, const Vowel& b, float x) {
  Vowel v{};
  for (size_t i = 0; i < 3; ++i) {
    v.hz[i] = a.hz[i] + (b.hz[i] - a.hz[i]) * x;
    v.q[i] = a.q[i] + (b.q[i] - a.q[i]) * x;
    v.gain[i] = a.gain[i] + (b.gain[i] - a.gain[i]) * x;
  }
  return v;
}

/// Adds a grain of band-passed noise with a smooth (Hann) envelope.
void addGrain(Samples& out, Noise& rng, float start, float length, float amplitude, float hz,
              float q) {
  Filter filter;
  size_t from = sampleAt(start), count = sampleAt(length);
  for (size_t j = 0; j < count && from + j < out.size(); ++j) {
    float w = 0.5f - 0.5f * std::cos(2 * kPi * float(j) / float(count));
    out[from + j] += amplitude * w * filter.bandpass(rng.white(), hz, q);
  }
}

/// Adds a struck wooden or stony body: a noise tap ringing through a few resonances.
void addKnock(Samples& out, Noise& rng, float start, float amplitude, const Vowel& body) {
  FormantBank bank;
  size_t from = sampleAt(start);
  for (size_t j = 0; from + j < out.size(); ++j) {
    float t = timeOf(j);
    float tap = t < 0.004f ? rng.white() * (1 - t / 0.004f) : 0.0f;
    out[from + j] += amplitude * bank.step(tap * 6, body);
  }
}

/// Adds a low thump whose pitch falls, with band-passed noise so that small speakers hear it too.
void addThump(Samples& out, Noise& rng, float start, float amplitude, float fromHz, float toHz,
              float decay) {
  Oscillator osc;
  Filter body;
  size_t from = sampleAt(start);
  for (size_t j = 0; from + j < out.size(); ++j) {
    float t = timeOf(j);
    float tone = osc.sine(glide(t, decay * 2, fromHz, toHz)) * envelope(t, 0.002f, decay);
    float thud = body.bandpass(rng.white(), 320, 1.2f) * envelope(t, 0.001f, decay * 0.8f);
    out[from + j] += amplitude * (0.8f * tone + thud);
  }
}

/// Adds a creak: stick-slip clicks at a gliding, jittered rate, ringing through a wooden body.
void addCreak(Samples& out, Noise& rng, float start, float length, float amplitude, float fromRate,
              float toRate, const Vowel& body) {
  FormantBank bank;
  size_t from = sampleAt(start), count = sampleAt(length);
  float phase = 0, jitter = 1;
  for (size_t j = 0; j < count && from + j < out.size(); ++j) {
    float t = timeOf(j);
    phase += glide(t, length, fromRate, toRate) * jitter / kRate;
    float click = 0;
    if (phase >= 1) {
      phase -= 1;
      jitter = rng.uniform(0.7f, 1.4f);
      click = rng.uniform(0.5f, 1.0f) * 8;
    }
    float shape = std::min({1.0f, t / 0.04f, (length - t) / 0.08f});
    out[from + j] += amplitude * shape * bank.step(click, body);
  }
}

/// A voiced call: a sawtooth at `pitch(t)` through the formants `vowel(t)`, with some breath.
template <class Pitch, class Shape, class Amplitude>
void addVoice(Samples& out, Noise& rng, float start, float length, float breath, Pitch pitch,
              Shape vowel, Amplitude amplitude) {
  Oscillator osc;
  FormantBank bank;
  size_t from = sampleAt(start), count = sampleAt(length);
  for (size_t j = 0; j < count && from + j < out.size(); ++j) {
    float t = timeOf(j);
    float source = osc.saw(pitch(t)) + breath * rng.white();
    out[from + j] += amplitude(t) * bank.step(source, vowel(t));
  }
}

/// Rise over `attack`, hold, fall over `release` at the end of `length`.
float swell(float t, float length, float attack, float release) {
  return std::clamp(std::min(t / attack, (length - t) / release), 0.0f, 1.0f);
}

// --- The clips, in table order ---------------------------------------------------------------------

const Vowel kChestWood{{650, 1900, 3100}, {12, 9, 6}, {1, 0.6f, 0.25f}};
const Vowel kDoorWood{{180, 420, 1100}, {9, 12, 8}, {1, 0.8f, 0.5f}};

Samples chestOpened(Noise& rng) {
  Samples out = silence(0.5f);
  addGrain(out, rng, 0.0f, 0.012f, 0.5f, 2500, 1.5f);  // the latch
  addCreak(out, rng, 0.02f, 0.46f, 0.6f, 60, 240, kChestWood);
  return out;
}

Samples chestClosed(Noise& rng) {
  Samples out = silence(0.3f);
  addThump(out, rng, 0.0f, 1.0f, 150, 80, 0.05f);
  addKnock(out, rng, 0.0f, 0.35f, Vowel{{240, 520, 1300}, {8, 10, 6}, {1, 0.6f, 0.3f}});
  addGrain(out, rng, 0.03f, 0.01f, 0.2f, 3000, 2);  // the latch catching
  return out;
}

Samples blockBuilt(Noise& rng) {
  Samples out = silence(0.18f);
  addThump(out, rng, 0.002f, 1.0f, 170, 95, 0.035f);
  Filter soft;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] += 0.4f * soft.lowpass(rng.white(), 1200) * envelope(timeOf(i) - 0.002f, 0.003f, 0.02f);
  return out;
}

Samples objectMined(Noise& rng) {
  Samples out = silence(0.25f);
  Filter body;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = 0.5f * body.lowpass(rng.white(), 1600) * envelope(timeOf(i), 0.002f, 0.06f);
  for (int g = 0; g < 14; ++g) {
    float start = rng.uniform(0.0f, 0.17f);
    float loud = 1.0f - start * 4;
    addGrain(out, rng, start, rng.uniform(0.004f, 0.018f), loud, rng.uniform(1200, 4200), 2.5f);
  }
  return out;
}

Samples eating(Noise& rng) {
  Samples out = silence(0.56f);
  const float bites[] = {0.0f, 0.18f, 0.36f};
  const float loudness[] = {1.0f, 0.8f, 0.9f};
  for (int b = 0; b < 3; ++b) {
    Filter mouth;
    size_t from = sampleAt(bites[b]);
    for (size_t j = 0; j < sampleAt(0.16f) && from + j < out.size(); ++j) {
      float t = timeOf(j);
      out[from + j] += 0.6f * loudness[b] * mouth.bandpass(rng.white(), 900 - 2000 * t, 1.2f) *
                       envelope(t, 0.012f, 0.035f);
    }
    for (int g = 0; g < 6; ++g)
      addGrain(out, rng, bites[b] + rng.uniform(0.0f, 0.08f), rng.uniform(0.004f, 0.012f),
               0.7f * loudness[b], rng.uniform(1500, 3500), 3);
  }
  return out;
}

Samples door(Noise& rng) {
  Samples out = silence(0.42f);
  addCreak(out, rng, 0.0f, 0.18f, 0.35f, 170, 90, Vowel{{520, 1300, 2400}, {10, 9, 6}, {1, .6f, .2f}});
  addKnock(out, rng, 0.19f, 1.0f, kDoorWood);
  addThump(out, rng, 0.19f, 0.4f, 160, 90, 0.04f);
  return out;
}

Samples footsteps(Noise& rng) {
  // Exactly 0.5 s with silence at both ends, so that the loop joins without a click.
  Samples out = silence(0.5f);
  const float steps[] = {0.03f, 0.28f};
  const float cutoffs[] = {750, 620};
  const float loudness[] = {1.0f, 0.85f};
  for (int s = 0; s < 2; ++s) {
    Filter sole, scuff;
    size_t from = sampleAt(steps[s]);
    for (size_t j = 0; j < sampleAt(0.16f); ++j) {
      float t = timeOf(j);
      float thud = sole.lowpass(rng.white(), cutoffs[s], 0.9f) * envelope(t, 0.005f, 0.028f);
      float grit = scuff.highpass(rng.white(), 2200) * envelope(t - 0.01f, 0.004f, 0.012f);
      out[from + j] += loudness[s] * (thud + 0.12f * grit);
    }
    addThump(out, rng, steps[s], 0.25f * loudness[s], 140, 90, 0.02f);
  }
  // The thumps ring into the tail: fade it so that the last samples are silent.
  for (size_t i = sampleAt(0.44f); i < out.size(); ++i) out[i] = 0;
  return out;
}

Samples stoneForming(Noise& rng) {
  Samples out = silence(0.7f);
  // Sizzle: band-limited hiss whose level jumps every few milliseconds, like bursting bubbles.
  Filter hiss, top, smooth;
  float level = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    if (i % 90 == 0) level = rng.uniform(0.1f, 1.0f) * rng.uniform(0.1f, 1.0f);
    float steam = top.lowpass(hiss.highpass(rng.white(), 2500), 7500);
    out[i] = 0.6f * steam * smooth.lowpass(level, 400) * envelope(t, 0.02f, 0.25f);
  }
  addKnock(out, rng, 0.03f, 0.9f, Vowel{{900, 1700, 3200}, {6, 8, 5}, {1, 0.8f, 0.5f}});
  addGrain(out, rng, 0.03f, 0.006f, 1.0f, 4000, 0.8f);  // the crack
  for (int c = 0; c < 7; ++c)
    addGrain(out, rng, rng.uniform(0.08f, 0.5f), 0.004f, rng.uniform(0.2f, 0.5f),
             rng.uniform(2000, 5000), 1.5f);
  return out;
}

/// "Oof": a short voiced grunt whose pitch drops; the two variants differ in pitch and vowel.
Samples hurt(Noise& rng, float length, float fromHz, float toHz, const Vowel& vowel) {
  Samples out = silence(length);
  addVoice(
      out, rng, 0.0f, length, 0.25f, [&](float t) { return glide(t, length * 0.8f, fromHz, toHz); },
      [&](float) { return vowel; },
      [&](float t) { return envelope(t, 0.012f, length * 0.35f) * swell(t, length, 0.01f, 0.05f); });
  return out;
}
Samples hurtA(Noise& rng) { return hurt(rng, 0.26f, 230, 150, Vowel{{450, 1000, 2400}, {5, 7, 8}, {1, .5f, .2f}}); }
Samples hurtB(Noise& rng) { return hurt(rng, 0.3f, 270, 170, Vowel{{620, 1150, 2600}, {5, 7, 8}, {1, .55f, .2f}}); }

Samples chicken(Noise& rng) {
  Samples out = silence(0.45f);
  const Vowel bok{{900, 2100, 3300}, {4, 6, 6}, {1, 0.7f, 0.3f}};
  const float starts[] = {0.0f, 0.12f, 0.27f};
  const float pitches[] = {520, 480, 600};
  const float lengths[] = {0.08f, 0.08f, 0.16f};  // "bok, bok, bawk"
  for (int c = 0; c < 3; ++c) {
    float len = lengths[c], hz = pitches[c];
    addVoice(
        out, rng, starts[c], len, 0.15f, [&](float t) { return glide(t, len, hz, hz * 0.72f); },
        [&](float) { return bok; },
        [&](float t) { return envelope(t, 0.004f, len * 0.35f) * swell(t, len, 0.003f, 0.02f); });
  }
  return out;
}

Samples chickenKilled(Noise& rng) {
  Samples out = silence(0.45f);
  const Vowel squawk{{1200, 2500, 3600}, {3, 4, 5}, {1, 0.8f, 0.4f}};
  addVoice(
      out, rng, 0.0f, 0.42f, 0.5f,
      [](float t) {
        float base = t < 0.08f ? glide(t, 0.08f, 700, 1100) : glide(t - 0.08f, 0.34f, 1100, 620);
        return base * (1 + 0.07f * std::sin(2 * kPi * 26 * t));
      },
      [&](float) { return squawk; }, [](float t) { return swell(t, 0.42f, 0.01f, 0.1f); });
  for (int f = 0; f < 5; ++f)  // flapping
    addGrain(out, rng, 0.05f + 0.07f * float(f), 0.03f, 0.25f, 2800, 1.2f);
  return out;
}

Samples pickup(Noise&) {
  Samples out = silence(0.15f);
  const float starts[] = {0.0f, 0.05f};
  const float notes[] = {1047, 1568};  // a rising fifth
  for (int n = 0; n < 2; ++n) {
    Oscillator osc, overtone;
    size_t from = sampleAt(starts[n]);
    for (size_t j = 0; from + j < out.size(); ++j) {
      float t = timeOf(j);
      float tone = osc.sine(notes[n]) + 0.2f * overtone.sine(notes[n] * 2);
      out[from + j] += tone * envelope(t, 0.003f, 0.035f);
    }
  }
  return out;
}

Samples unusedBlip(Noise&) {
  Samples out = silence(0.08f);
  Oscillator osc;
  for (size_t i = 0; i < out.size(); ++i) out[i] = osc.sine(660) * envelope(timeOf(i), 0.005f, 0.02f);
  return out;
}

/// A low, rough voice: roughness comes from a fast amplitude wobble and a wandering pitch.
Samples growl(Noise& rng, float length, float fromHz, float toHz, float rough, const Vowel& vowel,
              float attack) {
  Samples out = silence(length);
  float wander = 0;
  addVoice(
      out, rng, 0.0f, length, 0.3f,
      [&](float t) {
        wander = 0.995f * wander + 0.02f * rng.white();
        return glide(t, length, fromHz, toHz) * (1 + 0.08f * std::sin(2 * kPi * 1.7f * t) + wander);
      },
      [&](float) { return vowel; },
      [&](float t) {
        float wobble = 1 - 0.45f * (0.5f + 0.5f * std::sin(2 * kPi * rough * t));
        return wobble * swell(t, length, attack, length * 0.3f);
      });
  return out;
}
Samples zombieGrowl(Noise& rng) {
  return growl(rng, 0.9f, 80, 68, 23, Vowel{{350, 800, 2200}, {4, 5, 5}, {1, 0.6f, 0.15f}}, 0.08f);
}
Samples zombieHurt(Noise& rng) {
  Samples out = growl(rng, 0.4f, 150, 85, 31, Vowel{{520, 1000, 2400}, {4, 5, 5}, {1, 0.6f, 0.2f}}, 0.01f);
  addThump(out, rng, 0.0f, 0.5f, 140, 80, 0.03f);  // the blow that hurt it
  return out;
}

Samples pig(Noise& rng) {
  // "Oink": a nasal grunt whose vowel slides from "o" to "i".
  Samples out = silence(0.36f);
  const Vowel o{{400, 900, 2500}, {6, 8, 6}, {1, 0.7f, 0.3f}};
  const Vowel i{{380, 1900, 2800}, {6, 9, 6}, {1, 0.8f, 0.35f}};
  addVoice(
      out, rng, 0.0f, 0.34f, 0.2f,
      [](float t) { return t < 0.1f ? glide(t, 0.1f, 170, 230) : glide(t - 0.1f, 0.24f, 230, 150); },
      [&](float t) { return mix(o, i, std::clamp((t - 0.06f) / 0.16f, 0.0f, 1.0f)); },
      [](float t) {
        float grunt = 1 - 0.35f * (0.5f + 0.5f * std::sin(2 * kPi * 38 * t));
        return grunt * swell(t, 0.34f, 0.02f, 0.1f);
      });
  return out;
}

Samples sheep(Noise& rng) {
  // "Baa": the "b" opens the first formant, then a bleating vibrato.
  Samples out = silence(0.75f);
  const Vowel b{{300, 1100, 2500}, {5, 6, 6}, {1, 0.5f, 0.2f}};
  const Vowel a{{760, 1250, 2600}, {5, 6, 6}, {1, 0.7f, 0.3f}};
  addVoice(
      out, rng, 0.0f, 0.72f, 0.15f,
      [](float t) {
        float depth = 0.015f + 0.04f * std::min(1.0f, t / 0.4f);
        return glide(t, 0.72f, 320, 290) * (1 + depth * std::sin(2 * kPi * 7 * t));
      },
      [&](float t) { return mix(b, a, std::min(1.0f, t / 0.06f)); },
      [](float t) {
        float bleat = 1 - 0.3f * (0.5f + 0.5f * std::sin(2 * kPi * 12 * t));
        return bleat * swell(t, 0.72f, 0.03f, 0.22f);
      });
  return out;
}

Samples pigKilled(Noise& rng) {
  Samples out = silence(0.6f);
  const Vowel ee{{1200, 2600, 3500}, {4, 5, 5}, {1, 0.8f, 0.4f}};
  addVoice(
      out, rng, 0.0f, 0.58f, 0.1f,
      [](float t) {
        float base = t < 0.1f ? glide(t, 0.1f, 850, 1300) : glide(t - 0.1f, 0.48f, 1300, 950);
        return base * (1 + 0.04f * std::sin(2 * kPi * 9 * t));
      },
      [&](float) { return ee; }, [](float t) { return swell(t, 0.58f, 0.02f, 0.15f); });
  return out;
}

Samples swordBlow(Noise& rng) {
  Samples out = silence(0.36f);
  Filter air;
  const float hit = 0.14f;
  for (size_t i = 0; i < sampleAt(hit + 0.02f); ++i) {
    float t = timeOf(i);
    float rise = std::clamp(t / hit, 0.0f, 1.0f);
    float fade = std::clamp((hit + 0.02f - t) / 0.02f, 0.0f, 1.0f);
    out[i] = 0.5f * rise * rise * fade * air.bandpass(rng.white(), 700 + 2800 * rise, 1.5f);
  }
  addThump(out, rng, hit, 0.9f, 150, 75, 0.045f);
  Filter flesh;
  size_t from = sampleAt(hit);
  for (size_t j = 0; from + j < out.size(); ++j)
    out[from + j] += 0.8f * flesh.lowpass(rng.white(), 2000) * envelope(timeOf(j), 0.001f, 0.03f);
  addKnock(out, rng, hit, 0.5f, Vowel{{300, 700, 1500}, {4, 5, 4}, {1, 0.7f, 0.4f}});
  return out;
}

Samples tntExplosion(Noise& rng) {
  Samples out = silence(1.2f);
  Filter blast, rumble, sub;
  float brown = 0;
  Oscillator boom;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float roar = blast.lowpass(rng.white(), glide(t, 0.9f, 3000, 220), 0.8f) * envelope(t, 0.004f, 0.35f);
    brown = 0.985f * brown + 0.15f * rng.white();
    float low = rumble.lowpass(brown, 400) * envelope(t, 0.01f, 0.45f);
    float thump = sub.lowpass(boom.sine(glide(t, 0.4f, 90, 45)), 300) * envelope(t, 0.003f, 0.25f);
    out[i] = roar + 0.8f * low + 0.7f * thump;
  }
  for (int c = 0; c < 16; ++c)  // debris crackle
    addGrain(out, rng, rng.uniform(0.02f, 0.4f), rng.uniform(0.003f, 0.01f), rng.uniform(0.2f, 0.5f),
             rng.uniform(1500, 4500), 1.5f);
  return out;
}

// --- Effects beyond the table ---------------------------------------------------------------------

/// A tone gliding from `fromHz` to `toHz` with a quick rise and an exponential fall, added at `start`.
void addTone(Samples& out, float start, float length, float amplitude, float fromHz, float toHz, float decay,
             float overtone = 0.25f) {
  Oscillator osc, upper;
  size_t from = sampleAt(start), count = sampleAt(length);
  for (size_t j = 0; j < count && from + j < out.size(); ++j) {
    float t = timeOf(j);
    float hz = glide(t, length, fromHz, toHz);
    out[from + j] += amplitude * (osc.sine(hz) + overtone * upper.sine(hz * 2)) * envelope(t, 0.004f, decay);
  }
}

Samples jumpSound(Noise& rng) {
  Samples out = silence(0.16f);
  addTone(out, 0, 0.14f, 0.8f, 330, 700, 0.06f);
  addGrain(out, rng, 0, 0.08f, 0.35f, 1800, 1.2f);  // the push off the ground
  return out;
}

Samples landSound(Noise& rng) {
  Samples out = silence(0.16f);
  addThump(out, rng, 0, 1.0f, 140, 70, 0.03f);
  addGrain(out, rng, 0.005f, 0.06f, 0.5f, 900, 1.0f);  // a puff of dust
  return out;
}

Samples slotSelectSound(Noise& rng) {
  Samples out = silence(0.07f);
  addTone(out, 0, 0.06f, 0.8f, 1320, 1320, 0.018f, 0.1f);
  addGrain(out, rng, 0, 0.006f, 0.4f, 4000, 2);
  return out;
}

Samples panelOpenSound(Noise&) {
  Samples out = silence(0.2f);
  addTone(out, 0, 0.08f, 0.7f, 587, 587, 0.04f);
  addTone(out, 0.06f, 0.12f, 0.8f, 880, 880, 0.05f);
  return out;
}

Samples panelCloseSound(Noise&) {
  Samples out = silence(0.2f);
  addTone(out, 0, 0.08f, 0.8f, 880, 880, 0.04f);
  addTone(out, 0.06f, 0.12f, 0.7f, 587, 587, 0.05f);
  return out;
}

Samples tapSound(Noise& rng) {
  Samples out = silence(0.05f);
  addTone(out, 0, 0.04f, 0.7f, 950, 800, 0.01f, 0.05f);
  addGrain(out, rng, 0, 0.004f, 0.5f, 3000, 1.5f);
  return out;
}

Samples refusedSound(Noise&) {
  // Two short low buzzes: "uh-uh".
  Samples out = silence(0.28f);
  for (float start : {0.0f, 0.13f}) {
    Oscillator osc;
    Filter soft;
    size_t from = sampleAt(start), count = sampleAt(0.1f);
    for (size_t j = 0; j < count && from + j < out.size(); ++j) {
      float t = timeOf(j);
      out[from + j] += 0.8f * soft.lowpass(osc.saw(196), 900) * swell(t, 0.1f, 0.008f, 0.03f);
    }
  }
  return out;
}

Samples nightfallSound(Noise& rng) {
  // A low, slow two-note chime falling a fourth over a hush of wind.
  Samples out = silence(1.6f);
  addTone(out, 0, 0.9f, 0.7f, 523, 523, 0.45f, 0.4f);
  addTone(out, 0.35f, 1.25f, 0.8f, 392, 392, 0.6f, 0.4f);
  Filter wind;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    out[i] += 0.12f * wind.bandpass(rng.white(), glide(t, 1.6f, 500, 300), 2) * swell(t, 1.6f, 0.5f, 0.8f);
  }
  return out;
}

Samples deathSound(Noise&) {
  // A sad slide down, wavering, softened.
  Samples out = silence(1.0f);
  Oscillator osc, wobble;
  Filter soft;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float hz = glide(t, 0.9f, 440, 130) * (1 + 0.02f * wobble.sine(6));
    out[i] = soft.lowpass(osc.saw(hz), 1400) * swell(t, 1.0f, 0.01f, 0.35f);
  }
  return out;
}

Samples craftSound(Noise& rng) {
  // A knock of the hammer on the bench, then a bright rising pair: something new was made.
  Samples out = silence(0.36f);
  addKnock(out, rng, 0, 0.9f, Vowel{{520, 1300, 2900}, {6, 8, 9}, {1, .5f, .25f}});
  addTone(out, 0.07f, 0.12f, 0.6f, 784, 784, 0.05f, 0.3f);
  addTone(out, 0.16f, 0.2f, 0.7f, 1175, 1175, 0.08f, 0.3f);
  return out;
}

Samples bumpSound(Noise& rng) {
  // A dull knock with a short low "bonk": the head met the block above.
  Samples out = silence(0.18f);
  addThump(out, rng, 0, 0.9f, 210, 90, 0.035f);
  addTone(out, 0, 0.1f, 0.5f, 260, 180, 0.03f, 0.1f);
  return out;
}

Samples zombieDeathSound(Noise& rng) {
  // Its last groan sliding down, the body falling apart: a soft thud and a crumbling hiss.
  Samples out = growl(rng, 0.7f, 120, 55, 19, Vowel{{420, 900, 2300}, {4, 5, 5}, {1, 0.55f, 0.15f}}, 0.02f);
  Samples tail = silence(0.35f);
  out.insert(out.end(), tail.begin(), tail.end());
  addThump(out, rng, 0.42f, 0.9f, 110, 50, 0.05f);
  for (int c = 0; c < 22; ++c)
    addGrain(out, rng, rng.uniform(0.4f, 0.95f), rng.uniform(0.01f, 0.03f), rng.uniform(0.1f, 0.3f),
             rng.uniform(500, 2000), 1.2f);
  return out;
}

Samples zombiesArriveSound(Noise& rng) {
  // A far-off chorus: a few low groans overlapping, muffled by distance.
  Samples out = silence(1.8f);
  const struct {
    float start, length, fromHz, toHz;
  } voices[] = {{0.0f, 1.1f, 74, 62}, {0.3f, 1.0f, 88, 70}, {0.65f, 1.1f, 66, 58}};
  for (const auto& v : voices) {
    Samples g = growl(rng, v.length, v.fromHz, v.toHz, 17, Vowel{{330, 760, 2100}, {4, 5, 5}, {1, 0.5f, 0.1f}}, 0.25f);
    size_t from = sampleAt(v.start);
    for (size_t j = 0; j < g.size() && from + j < out.size(); ++j) out[from + j] += 0.6f * g[j];
  }
  Filter far;
  for (float& x : out) x = far.lowpass(x, 1100);
  return out;
}

// --- Finishing -------------------------------------------------------------------------------------

/// Removes DC, fades both ends against clicks, scales the peak to `peakDb` and quantises.
SoundData finish(std::string name, Samples s, float peakDb, float fadeOut) {
  // One-pole DC blocker (~20 Hz): low-passed noise wanders off zero otherwise.
  const float r = 1 - 2 * kPi * 20 / kRate;
  float lastIn = 0, lastOut = 0;
  for (float& x : s) {
    float y = x - lastIn + r * lastOut;
    lastIn = x;
    lastOut = y;
    x = y;
  }
  const size_t fadeInCount = std::min(sampleAt(0.002f), s.size());
  for (size_t i = 0; i < fadeInCount; ++i) s[i] *= float(i) / float(fadeInCount);
  const size_t fadeOutCount = std::min(sampleAt(fadeOut), s.size());
  for (size_t i = 0; i < fadeOutCount; ++i) s[s.size() - 1 - i] *= float(i) / float(fadeOutCount);

  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  const float gain = peak > 0 ? std::pow(10.0f, peakDb / 20) * 32767 / peak : 0;
  SoundData clip;
  clip.name = std::move(name);
  clip.rate = kRate;
  clip.samples.reserve(s.size());
  for (float x : s) clip.samples.push_back(int16_t(std::lround(std::clamp(x * gain, -32767.0f, 32767.0f))));
  return clip;
}

struct Recipe {
  const char* name;
  Samples (*make)(Noise&);
  float peakDb;
  float fadeOut = 0.015f;
};

// Peaks are set by ear-weighted loudness: bright voices sit lower than thuds so that, through a
// phone speaker, no clip jumps out; the looped footsteps are the softest.
const Recipe kRecipes[] = {
    {"sound0", chestOpened, -6},
    {"sound1", chestClosed, -6},
    {"sound2", blockBuilt, -7},
    {"sound3", objectMined, -6},
    {"sound4", eating, -7},
    {"sound5", door, -6},
    {"sound6", footsteps, -9},
    {"sound7", stoneForming, -6},
    {"sound8", hurtA, -9},
    {"sound9", hurtB, -8},
    {"sound10", chicken, -7},
    {"sound11", chickenKilled, -11},
    {"sound12", pickup, -10},
    {"sound13", unusedBlip, -24},
    {"sound14", zombieGrowl, -6},
    {"sound15", zombieHurt, -6},
    {"sound16", pig, -9},
    {"sound17", sheep, -9},
    {"sound18", pigKilled, -13},
    {"sound19", swordBlow, -6},
    {"tntExplosion", tntExplosion, -6, 0.15f},
};

// In `Effect` order (game/soundEffects.hpp). The screen's clicks sit well below the world's sounds.
const Recipe kEffectRecipes[] = {
    {"fx/jump", jumpSound, -14},          {"fx/land", landSound, -11},
    {"fx/slotSelect", slotSelectSound, -18}, {"fx/panelOpen", panelOpenSound, -15},
    {"fx/panelClose", panelCloseSound, -15}, {"fx/tap", tapSound, -18},
    {"fx/refused", refusedSound, -13},    {"fx/nightfall", nightfallSound, -9, 0.1f},
    {"fx/death", deathSound, -8, 0.1f},   {"fx/craft", craftSound, -13},
    {"fx/bump", bumpSound, -11},
    {"fx/zombieDeath", zombieDeathSound, -8, 0.08f}, {"fx/zombiesArrive", zombiesArriveSound, -10, 0.2f},
};

std::vector<SoundData> synthesise(const Recipe* begin, const Recipe* end, uint32_t seed) {
  std::vector<SoundData> clips;
  clips.reserve(size_t(end - begin));
  for (const Recipe* recipe = begin; recipe != end; ++recipe) {
    Noise rng(seed += 0x9e3779b9u);
    clips.push_back(finish(recipe->name, recipe->make(rng), recipe->peakDb, recipe->fadeOut));
  }
  return clips;
}
}  // namespace

std::vector<SoundData> synthesiseSoundTable() {
  return synthesise(std::begin(kRecipes), std::end(kRecipes), 20240611u);
}

std::vector<SoundData> synthesiseEffects() {
  return synthesise(std::begin(kEffectRecipes), std::end(kEffectRecipes), 20261223u);
}
