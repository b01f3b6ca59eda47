/*
 * Checks the synthesised sounds as raw samples, without playing them: their names and order,
 * length, loudness, quiet ends, pitch balance and how far they differ. The table tests read one
 * shared copy, built on first use, and small helpers turn its samples into peaks, energies and
 * ratios that are held against limits. The repeat test builds a second table to compare with that
 * copy. The last test builds the separate list of effects and puts it through much the same
 * limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sounds.hpp"
#include "game/soundEffects.hpp"

namespace {
// Scales 16-bit samples so that -32768 has magnitude 1.0; a limit of 0.01 is then about 327 steps.
constexpr double kFullScale = 32768.0;

const std::vector<SoundData>& table() {
  static const std::vector<SoundData> clips = synthesiseSoundTable();
  return clips;
}

// The end is clamped to the clip, so the default range runs to the last sample; an empty range
// gives 0.
double peakOf(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  double peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(double(s[i])));
  return peak / kFullScale;
}

// Left unscaled, since the footstep test uses it as a ratio of two halves.
double energyOf(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) sum += double(s[i]) * double(s[i]);
  return sum;
}

/// Share of the clip's energy below ~400 Hz (two one-pole low-passes): tells a thud from a chirp.
double lowShare(const SoundData& clip) {
  // Smoothing factor of a one-pole filter with its corner at 400 Hz; at a rate of 22050 it comes
  // to about 0.108.
  const double c = 1 - std::exp(-2 * 3.14159265 * 400 / clip.rate);
  double l1 = 0, l2 = 0, low = 0, all = 0;
  for (int16_t v : clip.samples) {
    l1 += c * (v - l1);
    l2 += c * (l1 - l2);
    low += l2 * l2;
    all += double(v) * v;
  }
  // An empty or silent clip gives 0 instead of dividing by zero.
  return all > 0 ? low / all : 0;
}

TEST(SoundTable, HasEveryEntryThenTheExplosionByName) {
  ASSERT_EQ(table().size(), 21u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(table()[size_t(i)].name, "sound" + std::to_string(i));
  EXPECT_EQ(table()[kTntExplosionClip].name, "tntExplosion");
}

TEST(SoundTable, EveryClipIsShortMonoAudibleAndUnclipped) {
  for (const SoundData& clip : table()) {
    SCOPED_TRACE(clip.name);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_EQ(clip.rate, 22050);
    EXPECT_GE(clip.seconds(), 0.05f);
    EXPECT_LE(clip.seconds(), 1.25f);
    const double peak = peakOf(clip.samples);
    EXPECT_LE(peak, 0.52) << "peaks stay near -6 dBFS, well below full scale";
    EXPECT_GE(peak, 0.03) << "not silent";
    // Starting or cutting a clip must not click.
    EXPECT_LE(std::abs(clip.samples.front()) / kFullScale, 0.01);
    EXPECT_LE(std::abs(clip.samples.back()) / kFullScale, 0.01);
  }
}

TEST(SoundTable, FootstepLoopJoinsSeamlesslyWithTwoSteps) {
  // At 22050 samples a second the integer division makes each checked edge 220 samples long.
  const SoundData& steps = table()[6];
  const size_t n = steps.samples.size(), edge = size_t(steps.rate / 100);  // 10 ms
  EXPECT_NEAR(steps.seconds(), 0.5f, 0.05f);
  EXPECT_LE(peakOf(steps.samples, 0, edge), 0.01) << "the loop starts in silence";
  EXPECT_LE(peakOf(steps.samples, n - edge, n), 0.01) << "and ends in silence";
  // A loop with a single step would put nearly all its energy in one half and push the ratio far
  // outside 0.5 to 2.
  const double first = energyOf(steps.samples, 0, n / 2), second = energyOf(steps.samples, n / 2, n);
  ASSERT_GT(first, 0);
  EXPECT_GT(second / first, 0.5) << "one step in each half";
  EXPECT_LT(second / first, 2.0);
}

TEST(SoundTable, ThudsAreLowAndChirpsAreBright) {
  // A swapped or mistuned entry moves its energy to the wrong side of 400 Hz.
  struct Case {
    int clip;
    bool low;
  };
  const Case cases[] = {{1, true},   {2, true},   {14, true},  {kTntExplosionClip, true},
                        {0, false},  {3, false},  {4, false},  {7, false},
                        {11, false}, {12, false}, {18, false}};
  // The gap between 0.1 and 0.3 keeps a borderline clip from passing as either kind.
  for (const Case& c : cases) {
    const SoundData& clip = table()[size_t(c.clip)];
    if (c.low)
      EXPECT_GT(lowShare(clip), 0.3) << clip.name;
    else
      EXPECT_LT(lowShare(clip), 0.1) << clip.name;
  }
}

TEST(SoundTable, ClipsDifferFromEachOther) {
  // Normalised, so a quieter copy of a clip still scores 1 and an inverted one -1, which is why
  // the caller takes the absolute value. Only the shared length is compared, with both clips
  // aligned at their starts.
  auto correlation = [](const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    const size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
      ab += double(a[i]) * b[i];
      aa += double(a[i]) * a[i];
      bb += double(b[i]) * b[i];
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
  };
  for (size_t i = 0; i < table().size(); ++i)
    for (size_t j = i + 1; j < table().size(); ++j) {
      EXPECT_NE(table()[i].samples, table()[j].samples) << table()[i].name << " = " << table()[j].name;
      EXPECT_LT(std::abs(correlation(table()[i].samples, table()[j].samples)), 0.9)
          << table()[i].name << " ~ " << table()[j].name;
    }
}

// Synthesis must not depend on state left by an earlier call, so a fresh table has to match sample
// for sample.
TEST(SoundTable, IsTheSameOnEveryCall) {
  const std::vector<SoundData> again = synthesiseSoundTable();
  ASSERT_EQ(again.size(), table().size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].samples, table()[i].samples) << again[i].name;
}
}  // namespace

TEST(SoundEffects, OneAudibleClickFreeClipForEveryEffectInItsOrder) {
  // A clip missing from the list would leave its effect (and every one after it) silent or wrong.
  const std::vector<SoundData> effects = synthesiseEffects();
  // The size must match before the enum values can serve as indices below.
  ASSERT_EQ(effects.size(), size_t(Effect::Count));
  EXPECT_EQ(effects[size_t(Effect::Nightfall)].name, "fx/nightfall");
  EXPECT_EQ(effects[size_t(Effect::ZombieDeath)].name, "fx/zombieDeath");
  EXPECT_EQ(effects[size_t(Effect::ZombiesArrive)].name, "fx/zombiesArrive");
  for (const SoundData& clip : effects) {
    SCOPED_TRACE(clip.name);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_LE(clip.seconds(), 2.0f);
    EXPECT_GE(peakOf(clip.samples), 0.03) << "not silent";
    EXPECT_LE(peakOf(clip.samples), 0.52);
    EXPECT_LE(std::abs(clip.samples.front()) / kFullScale, 0.01);
    EXPECT_LE(std::abs(clip.samples.back()) / kFullScale, 0.01);
  }
}
