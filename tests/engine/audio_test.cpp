/*
 * Exercises sound playback addressed by integer channel keys, on two backends. RecordingAudio is
 * driven by calls to advance(), so its tests step through exact times without waiting, and it
 * keeps a list of plays to inspect. The SDL device runs in real time, so its tests poll until a
 * sound ends. Between the two groups, the process-wide device behind audio() is swapped with
 * setAudio(), and the clip names registered for it are looked up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio.hpp"
#include "engine/audio_sdl.hpp"
#include "engine/log.hpp"

namespace {
// Builds a clip whose length in samples is its duration times the clip's own rate, rounded down.
// The samples form a sawtooth that restarts after 50 samples and runs from -5000 (i % 50 == 0) to
// 4800 (i % 50 == 49), well inside int16_t.
SoundData clipOf(const std::string& name, float seconds) {
  SoundData clip;
  clip.name = name;
  clip.samples.assign(size_t(seconds * float(clip.rate)), int16_t(0));
  for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = int16_t((i % 50) * 200 - 5000);
  return clip;
}

// GoogleTest constructs a new fixture for each test, so plays and channel states do not carry
// over. rec must stay declared before half and tone, because their initialisers load clips into
// it.
class RecordingAudioTest : public ::testing::Test {
protected:
  RecordingAudio rec;
  Sound half = rec.load(clipOf("half", 0.5f));
  Sound tone = rec.load(clipOf("tone", 1.0f));
};

TEST_F(RecordingAudioTest, OneShotPlaysForItsLengthOfBackendTime) {
  rec.play(3, half, false);
  EXPECT_TRUE(rec.isPlaying(3));
  rec.advance(0.3f);
  EXPECT_TRUE(rec.isPlaying(3));
  // The clock now stands at 0.3 + 0.25 = 0.55 s, just past the clip's 0.5 s.
  rec.advance(0.25f);
  EXPECT_FALSE(rec.isPlaying(3));
  EXPECT_FALSE(rec.isPlaying(4)) << "a channel that never played";
}

TEST_F(RecordingAudioTest, LoopPlaysUntilStopped) {
  rec.play(1, half, true);
  rec.advance(100.0f);
  EXPECT_TRUE(rec.isPlaying(1));
  rec.stop(1);
  EXPECT_FALSE(rec.isPlaying(1));
  rec.stop(42);  // stopping a silent channel is harmless
  rec.play(1, half, false);
  EXPECT_TRUE(rec.isPlaying(1)) << "a stopped channel plays again";
}

TEST_F(RecordingAudioTest, PlayReplacesWhatTheChannelPlayed) {
  struct Case {
    const char* what;
    bool firstLoops;
    bool secondLoops;
    float gapBefore;    // time between the two plays
    float after;        // time after the second play
    bool playing;
  };
  // In the third row the check falls 0.8 s after the first play but only 0.4 s after the second,
  // so a 0.5 s clip still sounds only if replaying restarted it. The fourth row waits 0.6 s after
  // the replay, past the new end.
  const Case cases[] = {
      {"loop replaced by a one-shot ends with the one-shot", true, false, 1.0f, 0.6f, false},
      {"one-shot replaced by a loop keeps playing", false, true, 0.2f, 5.0f, true},
      {"replaying a one-shot restarts its length", false, false, 0.4f, 0.4f, true},
      {"the restarted one-shot still ends", false, false, 0.4f, 0.6f, false},
  };
  for (const Case& c : cases) {
    // A recorder for each row keeps the clock and channel 7 of one case from leaking into the
    // next.
    RecordingAudio fresh;
    Sound clip = fresh.load(clipOf("half", 0.5f));
    fresh.play(7, clip, c.firstLoops);
    fresh.advance(c.gapBefore);
    fresh.play(7, clip, c.secondLoops);
    fresh.advance(c.after);
    EXPECT_EQ(fresh.isPlaying(7), c.playing) << c.what;
  }
}

// Keys may be negative or very large, and each has its own state. After 0.7 s the 0.5 s clip has
// run out, the 1 s tone is still playing, and the loop on -7 is silent because it was stopped.
TEST_F(RecordingAudioTest, SparseChannelKeysAreIndependent) {
  rec.play(-7, half, true);
  rec.play(1'000'000, tone, false);
  rec.play(2'000'000'000, half, false);
  rec.stop(-7);
  rec.advance(0.7f);
  EXPECT_FALSE(rec.isPlaying(-7));
  EXPECT_TRUE(rec.isPlaying(1'000'000));
  EXPECT_FALSE(rec.isPlaying(2'000'000'000));
}

TEST_F(RecordingAudioTest, RecordsEveryPlayWithTheClipsName) {
  rec.play(2, tone, true);
  rec.play(5, half, false);
  // A play without a clip is still recorded, with an empty name, but it does not replace the tone
  // looping on channel 2 since the first play.
  rec.play(2, Sound{}, false);
  ASSERT_EQ(rec.played().size(), 3u);
  EXPECT_EQ(rec.played()[0].channel, 2);
  EXPECT_EQ(rec.played()[0].clip, tone);
  EXPECT_EQ(rec.played()[0].clipName, "tone");
  EXPECT_TRUE(rec.played()[0].loop);
  EXPECT_EQ(rec.played()[1].clipName, "half");
  EXPECT_FALSE(rec.played()[1].loop);
  EXPECT_EQ(rec.played()[2].clipName, "");
  EXPECT_TRUE(rec.isPlaying(2)) << "playing no clip leaves the channel as it was";
  EXPECT_EQ(rec.nameOf(half), "half");
  EXPECT_EQ(rec.nameOf(Sound{}), "");
  rec.clearPlayed();
  EXPECT_TRUE(rec.played().empty());
}

TEST_F(RecordingAudioTest, BadClipsPlayNothingAndAreReported) {
  // Quiet mode still lets lastLine() return the newest message, which the checks below read. They
  // are EXPECTs, which do not leave the function on failure, so the reset at the end is reached.
  Log::setQuiet(true);
  Sound empty = rec.load(SoundData{"empty", 22050, {}});
  EXPECT_NE(Log::lastLine().find("AUDIO"), std::string::npos);
  rec.play(1, empty, false);
  EXPECT_FALSE(rec.isPlaying(1)) << "a clip of no length ends at once";
  rec.play(2, Sound{99}, true);
  EXPECT_FALSE(rec.isPlaying(2));
  EXPECT_NE(Log::lastLine().find("unknown clip"), std::string::npos);
  EXPECT_EQ(rec.nameOf(Sound{99}), "");
  Log::setQuiet(false);
}

TEST_F(RecordingAudioTest, RemembersThePausedState) {
  EXPECT_FALSE(rec.paused());
  rec.setPaused(true);
  EXPECT_TRUE(rec.paused());
  rec.setPaused(false);
  EXPECT_FALSE(rec.paused());
}

// --- The process-wide device and its clip names ---------------------------------------------------

TEST(AudioDevice, IsSilentRecorderUnlessReplaced) {
  EXPECT_NE(dynamic_cast<RecordingAudio*>(&audio()), nullptr);
  auto mine = std::make_unique<RecordingAudio>();
  // The move below empties mine, so the plain pointer is kept to compare addresses; ownership
  // passes to setAudio().
  RecordingAudio* raw = mine.get();
  setAudio(std::move(mine));
  EXPECT_EQ(&audio(), raw);
  setAudio(nullptr);
  EXPECT_NE(&audio(), raw);
  EXPECT_NE(dynamic_cast<RecordingAudio*>(&audio()), nullptr) << "no backend falls back to silence";
}

TEST(AudioDevice, FindsClipsByName) {
  setAudio(std::make_unique<RecordingAudio>());
  Sound steps = audio().load(clipOf("steps", 0.5f));
  registerSoundName("steps", steps);
  EXPECT_EQ(soundNamed("steps"), steps);
  EXPECT_FALSE(soundNamed("").valid());
  Log::setQuiet(true);
  EXPECT_FALSE(soundNamed("nothing").valid());
  EXPECT_NE(Log::lastLine().find("nothing"), std::string::npos);
  // A new device has none of the old one's clips, so the names must not outlive it.
  setAudio(std::make_unique<RecordingAudio>());
  EXPECT_FALSE(soundNamed("steps").valid());
  Log::setQuiet(false);
}

// --- SDL_mixer, on SDL's dummy driver so that no sound card is needed -----------------------------

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
  // The old value is copied into a string because the pointer from getenv() may not survive the
  // setenv() that follows.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive this object; the string literals passed
  // here do.
  const char* name_;
  // Empty when the variable was not set at all, which differs from set to an empty string: the
  // destructor then removes the variable instead of restoring a value.
  std::optional<std::string> old_;
};

class SdlAudioTest : public ::testing::Test {
protected:
  // The members are already constructed when this runs, so the dummy driver is selected before the
  // device opens. If no device can be made, the test body is skipped and never uses the null
  // pointer.
  void SetUp() override {
    device = makeSdlAudio();
    if (!device) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    second = device->load(clipOf("second", 1.0f));
  }
  // Declared before device, so it is destroyed after it: the environment is put back only once the
  // device is gone.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  std::unique_ptr<AudioBackend> device;
  Sound second;
};

TEST_F(SdlAudioTest, OneShotEndsAndLoopPlaysUntilStopped) {
  Sound blip = device->load(clipOf("blip", 0.05f));
  device->play(-3, blip, false);
  device->play(5'000'000, second, true);
  EXPECT_TRUE(device->isPlaying(-3));
  // Waits for at most 300 x 10 ms = 3 s, leaving a slow machine ample room for a 50 ms clip while
  // a sound that never ends still fails the test.
  for (int i = 0; i < 300 && device->isPlaying(-3); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(device->isPlaying(-3)) << "a 50 ms clip ends";
  EXPECT_TRUE(device->isPlaying(5'000'000));
  device->stop(5'000'000);
  EXPECT_FALSE(device->isPlaying(5'000'000));
  EXPECT_FALSE(device->isPlaying(17)) << "a key that never played";
}

TEST_F(SdlAudioTest, ReusesIdleMixerChannelsBeforeCuttingTheOldest) {
  // 64 mixer channels: fill them all with loops on sparse keys.
  auto key = [](int i) { return i * 100'003 - 3'000'000; };
  for (int i = 0; i < 64; ++i) device->play(key(i), second, true);
  device->stop(key(10));
  device->play(42, second, true);  // takes the idle channel of key 10
  for (int i = 0; i < 64; ++i)
    EXPECT_EQ(device->isPlaying(key(i)), i != 10) << "key " << i;
  EXPECT_TRUE(device->isPlaying(42));
  device->play(43, second, true);  // all busy: the least recently used one (key 0) is cut
  EXPECT_FALSE(device->isPlaying(key(0)));
  EXPECT_TRUE(device->isPlaying(key(1)));
  EXPECT_TRUE(device->isPlaying(43));
  device->play(key(0), second, true);  // the cut key gets a channel again, cutting key 1
  EXPECT_TRUE(device->isPlaying(key(0)));
  // Key 1 was queried just above and is still the next to be cut, so isPlaying() does not count as
  // a use; if it did, key 2 would be the oldest.
  EXPECT_FALSE(device->isPlaying(key(1)));
}

TEST_F(SdlAudioTest, PausingKeepsChannelsAndReplayReplaces) {
  device->play(1, second, true);
  device->setPaused(true);
  // Started while the device is paused, this one-shot must still occupy its key.
  device->play(2, second, false);
  EXPECT_TRUE(device->isPlaying(1)) << "a paused channel still holds its sound";
  EXPECT_TRUE(device->isPlaying(2));
  device->setPaused(false);
  Sound blip = device->load(clipOf("blip", 0.05f));
  device->play(1, blip, false);  // the loop on key 1 is replaced by a short one-shot
  // Had the loop survived beneath the one-shot, key 1 would stay busy for the whole 3 s and the
  // check after the wait would fail.
  for (int i = 0; i < 300 && device->isPlaying(1); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(device->isPlaying(1));
}

TEST_F(SdlAudioTest, OnlyOneDeviceAtATimeAndBadClipsAreSilent) {
  Log::setQuiet(true);
  // The fixture already holds the open device, so a second request gives null and logs a line.
  EXPECT_EQ(makeSdlAudio(), nullptr);
  EXPECT_NE(Log::lastLine().find("AUDIO"), std::string::npos);
  Sound empty = device->load(SoundData{"empty", 22050, {}});
  // Three kinds of unplayable clip: one loaded without samples, a number this device never gave
  // out, and a default Sound.
  device->play(1, empty, false);
  device->play(2, Sound{1234}, false);
  device->play(3, Sound{}, false);
  EXPECT_FALSE(device->isPlaying(1));
  EXPECT_FALSE(device->isPlaying(2));
  EXPECT_FALSE(device->isPlaying(3));
  Log::setQuiet(false);
}

// Does not use the SDL fixture, which would select the dummy driver and hold a device open; null
// would then come from the one-device rule and not from the unknown driver name.
TEST(SdlAudioMissing, NoDeviceGivesNullAndAWarning) {
  ScopedEnv driver{"SDL_AUDIODRIVER", "no-such-driver"};
  Log::setQuiet(true);
  EXPECT_EQ(makeSdlAudio(), nullptr);
  EXPECT_NE(Log::lastLine().find("AUDIO"), std::string::npos);
  Log::setQuiet(false);
}
}  // namespace
