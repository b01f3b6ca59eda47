#pragma once
// Private to the SDL backend: panels with opaque backs kept as textures while they stay the same.
#include <SDL.h>

#include <vector>

#include "engine/draw_list.hpp"

/// A run of draw commands that starts with an opaque back and stays inside it (an inventory's side
/// panel, a chest's panel, the menu's boxes) gives the same pixels whatever lies below it. Drawn once
/// into a texture of the back's size, it is copied from there for as long as the run is the very same
/// (each command equal, on an atlas of the same version): a slot's item or count, a text, a selection,
/// a child shown or hidden, a new screen size or position each make a different run, drawn afresh.
/// A panel not drawn in a frame lets its texture go.
class PanelCache {
public:
  PanelCache() = default;
  ~PanelCache();
  PanelCache(const PanelCache&) = delete;
  PanelCache& operator=(const PanelCache&) = delete;

  /// The texture holding the run `commands` over `area` (screen pixels) if it was drawn so before;
  /// else a texture to draw it into (`fresh` set), or nullptr when none can be made.
  SDL_Texture* find(SDL_Renderer* renderer, const DrawCommand* commands, size_t count, const SDL_Rect& area,
                    int atlasVersion, bool& fresh);
  /// Lets go of the textures of panels not found since the last call.
  void endFrame();
  void clear();

  /// Counters since the last `clear`, for tests and benchmarks.
  struct Stats {
    int copied = 0;  ///< runs copied from their texture
    int drawn = 0;   ///< runs drawn afresh into one
  };
  const Stats& stats() const { return stats_; }

  /// The panels kept at most (a screen shows a few at once).
  static constexpr size_t kept = 8;

private:
  struct Entry {
    std::vector<DrawCommand> commands;
    SDL_Rect area{};
    int atlasVersion = -1;
    SDL_Texture* texture = nullptr;
    bool found = false;
  };
  std::vector<Entry> entries_;
  Stats stats_;
};
