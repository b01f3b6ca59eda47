#pragma once
// Called by the controller's saved game (game/game_save.cpp) as a game continues and before it
// saves; built on the game scene's loading cover by content/.
#include <memory>

#include "engine/component.hpp"

class display;
class Scene;
namespace saved_game {
class GameLoad;
}

/// The game scene's loading cover. A saved world too large to build in one frame is built a share
/// of records a frame behind it (`saved_game::GameLoad::kRecordsPerFrame`), the game standing still
/// meanwhile: time does not run, and nothing is saved, so the save being loaded stays as it is until
/// the world is whole.
class WorldLoading : public Component {
public:
  /// The cover's object in the game scene.
  static constexpr const char* kCoverName = "loadingCover";

  WorldLoading();
  ~WorldLoading() override;
  const char* className() const override { return "WorldLoading"; }
  void fields(Fields& f) const override;
  void update() override;

  /// Continues the saved game of the store into `d`'s scene: the first share of the world at once
  /// (a small world is whole in this frame), the rest behind the cover, or all at once in a scene
  /// without one.
  static void loadSavedGame(display& d);
  /// True while a saved game is still being built behind `scene`'s cover.
  static bool busy(const Scene& scene);

  /// The share of the world built so far, 0 to 1 (1 when nothing is loading).
  float progress = 1;

private:
  void take(std::unique_ptr<saved_game::GameLoad> load);
  void end();

  std::unique_ptr<saved_game::GameLoad> load_;
  long takenInFrame_ = -1;  // the frame that read the first share reads no second one
  float timeScaleBefore_ = 1;
};
