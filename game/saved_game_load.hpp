#pragma once
// Continuing a saved game: what `display::decodeData` reads, in the same order, with the world built a
// share of records at a time so that a large one fills several frames (behind the loading cover,
// `WorldLoading`). Called by the controller's saved game.
#include <memory>

#include "engine/ref.hpp"
#include "game/saved_game.hpp"

class display;

namespace saved_game {

class GameLoad {
public:
  /// World records read in one frame: a few milliseconds' work, so that no frame of continuing
  /// passes its budget.
  static constexpr int kRecordsPerFrame = 1500;

  /// Reads the day, the clock and the health, and empties the world for the saved one. The store
  /// must hold a saved world (`exists`).
  explicit GameLoad(display& d);
  ~GameLoad();
  GameLoad(const GameLoad&) = delete;
  GameLoad& operator=(const GameLoad&) = delete;

  /// Reads up to `records` more world records; once the world is whole, the drops, the inventory
  /// and the character's place follow in the same call. True when the saved game is loaded whole.
  bool step(int records);
  bool done() const { return finished_; }
  /// The share of the world built so far, 0 to 1.
  float progress() const { return world_ ? world_->progress() : 1.0f; }

private:
  void finish(display& d);

  Ref<display> controller_;
  std::unique_ptr<WorldLoad> world_;
  bool finished_ = false;
};

}  // namespace saved_game
