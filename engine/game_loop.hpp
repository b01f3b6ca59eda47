#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Scene;

/// Decides how many fixed steps of 0.02 s a frame runs: scaled frame time accumulates and each step
/// spends 0.02 s of it; at most `Time::maximumFixedSteps` a frame (the rest is dropped, not owed).
class FixedStepper {
public:
  int steps(float scaledFrameSeconds);
  void reset() { accumulated_ = 0; }
  double accumulated() const { return accumulated_; }

private:
  double accumulated_ = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

/// Runs the game: the scene table, the current scene and the frame order. The backend feeds input,
/// calls `frame()` and draws the current scene afterwards.
class GameLoop {
public:
  static GameLoop& get();

  /// Registers a scene by name and number.
  void defineScene(const std::string& name, int index, SceneBuilder build);
  bool hasScene(const std::string& name) const;
  /// Builds the scene now, replacing the current one. Returns false (with a log line) if unknown.
  bool loadNow(const std::string& name);
  /// Asks for a scene change at the end of the current frame.
  void requestLoad(const std::string& name);
  void requestLoad(int index);

  Scene* scene() { return scene_.get(); }
  /// One frame of `realSeconds`: input, fixed steps, starts, update, routines, animators, late
  /// update, removals, the scene change.
  void frame(float realSeconds);
  /// The application went to the background (true) or came back; the sound goes silent meanwhile.
  void applicationPause(bool paused);
  void applicationQuit();
  /// Ends the current scene and forgets every definition (tests).
  void reset();
  /// Calls `listener` after every scene load, with the new scene (what outlives a scene, such as an
  /// advert on screen, comes back on the next). Returns an id for `removeSceneListener`.
  int addSceneListener(std::function<void(Scene&)> listener);
  void removeSceneListener(int id);

private:
  struct Definition {
    std::string name;
    int index;
    SceneBuilder build;
  };
  const Definition* findDefinition(const std::string& name) const;
  std::vector<Definition> scenes_;
  std::unique_ptr<Scene> scene_;
  FixedStepper stepper_;
  std::string pending_;
  std::vector<std::pair<int, std::function<void(Scene&)>>> listeners_;
  int nextListener_ = 0;
};

/// Scene changes as the behaviours ask for them.
namespace SceneManager {
void load(const std::string& name);
void load(int index);
/// The running scene's name.
std::string activeName();
}  // namespace SceneManager
