#pragma once
// Private to the SDL backend: the opaque part of each atlas picture, so that the clear margins of thin
// pictures (torches, tufts, flowers, saplings) are never blended.
#include <cstdint>
#include <unordered_map>

#include "engine/pixmap.hpp"

/// A picture's rectangle in the atlas, in atlas pixels.
struct AtlasRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

/// Finds, once per picture and atlas version, the smallest rectangle that holds every pixel of the
/// picture with any alpha; an all-clear picture gives an empty rectangle.
class OpaqueBounds {
public:
  AtlasRect of(const Pixmap& atlas, int atlasVersion, const AtlasRect& picture);
  /// The atlas went from `fromVersion` to `toVersion` changing only inside `area`: what was found
  /// wholly outside it still holds.
  void changedOnly(int fromVersion, int toVersion, const AtlasRect& area);

private:
  std::unordered_map<uint64_t, AtlasRect> found_;
  int version_ = -1;
};
