#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"

/// Builds a scene headless with a seeded generator, an in-memory store and a recording sound device,
/// steps frames at a chosen frame time, injects touches, joystick and clicks, and finds objects.
class Harness {
public:
  explicit Harness(uint64_t seed = 1);
  ~Harness();

  /// Loads one of the game's scenes ("Menu", "Staza1") through the game loop.
  Scene& load(const std::string& sceneName);
  /// Builds an ad-hoc scene from `build` (run inside the build phase, like content).
  Scene& build(const std::function<void(Scene&)>& build, const std::string& name = "Test");
  Scene& scene();

  /// Runs `n` frames of `dt` seconds each.
  void frames(int n, float dt = 1.0f / 60.0f);
  /// Runs frames of `dt` until `seconds` of frame time passed.
  void seconds(float seconds, float dt = 1.0f / 60.0f);
  /// Runs frames while a continued game's saved world is still built behind the loading cover (a
  /// large world takes a few); false when it is not whole after `maxFrames`.
  bool framesWhileLoading(int maxFrames = 100);

  /// The first object of that name (shown or hidden); fails the test when missing.
  Object& get(const std::string& name);
  Object* find(const std::string& name);

  /// Touch at screen pixels: down this frame (one frame runs), up the next (one more frame).
  void tapScreen(Vec2 screen, int touchId = 0);
  /// Taps the centre of the shown UI object named `name`.
  void tap(const std::string& uiName);
  /// Drags with touch 0 as a finger would: down on the shown UI object `from`, moved over a few frames
  /// to the shown UI object `to`, lifted there.
  void drag(const std::string& from, const std::string& to);
  /// Taps the screen point that shows a world point through the main camera.
  void tapWorld(Vec2 world);
  /// Holds a joystick deflection until changed.
  void joystick(Vec2 value);

  RecordingAudio& audio();
  KeyValueStore& store();
  /// The screen size used for layout and the camera (default 1280 x 720).
  void setScreen(int w, int h);
};
