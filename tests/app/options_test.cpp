// The program's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.hpp"

// Tests parseOptions() by itself: no program starts, and each test hands it a list of words
// without the program's name in front. Accepted lists are judged by the fields of Options they
// fill, refused ones by an error text that has to name the option. The range of --dt gets a test
// of its own for its ends.
TEST(ProgramOptions, DefaultsAndEveryOption) {
  Options o;
  std::string error;
  ASSERT_TRUE(parseOptions({}, o, error));
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.scene, kDefaultScene);
  EXPECT_FALSE(o.frames);
  EXPECT_FLOAT_EQ(o.dt, 1.0f / 60);
  // dt holds a usable value even when nothing was passed, so this flag is what tells a default
  // from a given step.
  EXPECT_FALSE(o.dtGiven);
  EXPECT_FALSE(o.seed);
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.height, 720);

  // Both spellings are covered, "--frames=5" and "--dt 0.02". Width, height and step differ from
  // their defaults, so an ignored option would show.
  ASSERT_TRUE(parseOptions({"--headless", "--scene", "Menu", "--frames=5", "--dt", "0.02", "--seed", "42",
                            "--data-dir", "/tmp/d", "--script", "s.txt", "--screenshot", "a.png",
                            "--dump-scene", "d.json", "--frame-times", "t.txt", "--gallery=g.png", "--platform", "iphone", "--width",
                            "800", "--height", "480"},
                           o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "Menu");
  EXPECT_EQ(o.frames, 5);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_TRUE(o.dtGiven);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_EQ(o.dumpScene, "d.json");
  EXPECT_EQ(o.frameTimes, "t.txt");
  EXPECT_EQ(o.gallery, "g.png");
  EXPECT_EQ(o.platform, PlatformKind::IPhone);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 480);
}

TEST(ProgramOptions, BadOptionsAreRefusedNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // A following word that begins with two dashes is not taken as a value, yet "-1" is taken and
  // then refused as a number. An equals sign with nothing behind it counts as no value.
  const std::vector<Case> cases = {
      {{"--fast"}, "unknown option \"--fast\""},
      {{"frames"}, "unknown option \"frames\""},
      {{"--frames"}, "--frames needs a value"},
      {{"--script", "--headless"}, "--script needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--frames", "5x"}, "--frames needs a whole number"},
      {{"--dt", "0"}, "--dt needs a frame time"},
      {{"--dt", "inf"}, "--dt needs a frame time"},
      // The game cuts frames longer than a third of a second, and a float step this short is 0.
      {{"--dt", "1"}, "--dt needs a frame time from 0.0001 to 0.3333 seconds"},
      {{"--dt", "0.34"}, "--dt needs a frame time"},
      {{"--dt", "1e-50"}, "--dt needs a frame time"},
      {{"--dt", "0.00005"}, "--dt needs a frame time"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--platform", "windows"}, "--platform needs android, iphone, other or touch"},
      {{"--width", "0"}, "--width needs a whole number of pixels"},
      {{"--height", "99999"}, "--height needs a whole number of pixels"},
      {{"--width", "16384"}, "--width needs a whole number of pixels from 1 to 4096"},
      {{"--scene="}, "--scene needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
  };
  for (const Case& c : cases) {
    // Fresh for every case, so no error text carries over from the one before.
    Options o;
    std::string error;
    EXPECT_FALSE(parseOptions(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.says), std::string::npos) << c.args[0] << " -> " << error;
  }
}

TEST(ProgramOptions, FrameTimesAtTheEndsOfTheRangeAreTakenAsGiven) {
  // The upper end lies a little above the 0.3333 of the message: 0.3333333 is still taken, while
  // 0.34 is refused above.
  for (const char* given : {"0.0001", "0.3333333", "0.041"}) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--dt", given}, o, error)) << given << ": " << error;
    EXPECT_FLOAT_EQ(o.dt, std::stof(given)) << given;
  }
}
