#pragma once
// Private to the SDL backend: additive glows added straight into a software renderer's surface.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/pixmap.hpp"
#include "engine/sprite.hpp"

/// SDL's software blitter spends about 4 ns a pixel on a stretched, tinted, added picture, and a
/// torch's glow covers some 28,000 pixels. The same sum is worked out once per picture, size and tint
/// (SDL's nearest sampling, its colour and alpha modulation and its premultiplication, in its integer
/// arithmetic) and kept; drawing it is then a saturating add of each row's lit stretch, so the frame
/// looks exactly as SDL would draw it.
class SoftwareGlows {
public:
  /// The picture `src` of the sheet's atlas (of `atlasVersion`) stretched over `dst` (screen pixels, any part
  /// off the screen), tinted by `mod` (r, g, b, a) and added onto `target`, a 32-bit xRGB surface that
  /// the caller may write to.
  void add(SDL_Surface& target, const SpriteSheet& sheet, int atlasVersion, const SDL_Rect& src, const SDL_Rect& dst,
           const Uint8 mod[4]);

  /// The pictures kept for reuse: one per picture, size and tint seen lately.
  static constexpr size_t kept = 4;

private:
  struct Key {
    int srcX, srcY, srcW, srcH, dstW, dstH;
    Uint8 r, g, b, a;
    int atlasVersion;
    bool operator==(const Key&) const = default;
  };
  struct Sum {
    Key key;
    std::vector<uint32_t> px;                  ///< dstW x dstH, what each pixel gains (alpha 0)
    std::vector<std::pair<int, int>> lit;      ///< per row, the first and one past the last pixel that gains
    uint64_t used = 0;
  };
  const Sum& sumFor(const Key& key, const SpriteSheet& sheet);
  std::vector<Sum> sums_;
  uint64_t uses_ = 0;
};
