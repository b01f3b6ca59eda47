#pragma once
// Private to the SDL backend: see-through fills (a dimmed screen under a panel) blended straight into a
// software renderer's surface.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

/// SDL's software renderer blends a see-through fill at about 5 ns a pixel, and the pause panel's dim
/// covers the whole screen. A fill of one colour changes each channel of a pixel by that channel's value
/// alone, so SDL is asked once per colour what it makes of each of the 256 values, and the fill is then
/// a table look-up per channel: the very pixels SDL would give.
class SoftwareFills {
public:
  /// Blends `area` (clipped to `target`, a 32-bit ARGB surface the caller may write to) with `rgba`.
  void blend(SDL_Surface& target, const SDL_Rect& area, const std::array<Uint8, 4>& rgba);

  /// The colours whose tables are kept.
  static constexpr size_t kept = 4;

private:
  struct Table {
    std::array<Uint8, 4> rgba{};
    std::array<std::array<uint32_t, 256>, 4> channel{};  ///< per channel (shift 0, 8, 16, 24): value -> result
    uint64_t used = 0;
  };
  const Table& tableFor(const std::array<Uint8, 4>& rgba);
  std::vector<Table> tables_;
  uint64_t uses_ = 0;
};
