#pragma once
// Private to the SDL backend: the opaque part of each atlas picture, so that the clear margins of thin
// pictures (torches, tufts, flowers, saplings) are never blended.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/pixmap.hpp"

/// A picture's rectangle in the atlas, in atlas pixels.
struct AtlasRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

/// What of a picture needs drawing: the smallest rectangle that holds every pixel with any alpha, and
/// whether every pixel in it is wholly opaque (then it can be copied without blending, to the same result).
struct OpaquePart {
  AtlasRect rect;
  bool solid = false;
};

/// Finds, once per picture and atlas version, a picture's opaque part; an all-clear picture gives an
/// empty rectangle.
class OpaqueBounds {
public:
  OpaquePart of(const Pixmap& atlas, int atlasVersion, const AtlasRect& picture);
  /// The atlas went from `fromVersion` to `toVersion` changing only inside `area`: what was found
  /// wholly outside it still holds.
  void changedOnly(int fromVersion, int toVersion, const AtlasRect& area);
  /// Measures the pictures now, for an atlas whose pixels are about to be freed.
  void measureAll(const Pixmap& atlas, int atlasVersion, const std::vector<AtlasRect>& pictures);

private:
  std::unordered_map<uint64_t, OpaquePart> found_;
  int version_ = -1;
};
