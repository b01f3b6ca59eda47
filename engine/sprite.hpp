#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/pixmap.hpp"

/// A handle to one picture of the sprite sheet. Default-constructed = no sprite (draws nothing).
struct Sprite {
  int id = -1;
  bool valid() const { return id >= 0; }
  bool operator==(const Sprite&) const = default;
};

/// Where a sprite sits in the atlas and how big it is in the world.
struct SpriteInfo {
  std::string name;
  Pixmap pixels;               ///< the original picture (kept for the gallery and the atlas rebuild)
  int atlasX = 0, atlasY = 0;  ///< top-left pixel in the packed atlas
  float pixelsPerUnit = 10.0f; ///< world size = pixels / pixelsPerUnit (a 16 px block tile is 1.6 units)
  float pivotX = 0.5f, pivotY = 0.5f;  ///< the object's position within the picture, 0..1 from bottom-left
  float widthUnits() const { return float(pixels.w) / pixelsPerUnit; }
  float heightUnits() const { return float(pixels.h) / pixelsPerUnit; }
};

/// A rectangle of the atlas, in atlas pixels.
struct AtlasArea {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

/// Every picture of the game, drawn at start and packed into one atlas texture.
/// Owned by the process (`global()`); sprites are added at start, before the first frame, and a
/// few during play (the promotion panels' pictures).
class SpriteSheet {
public:
  static SpriteSheet& global();

  /// Adds (or replaces) the picture `name`. Returns its handle.
  Sprite add(const std::string& name, Pixmap pixels, float pixelsPerUnit = 10.0f, float pivotX = 0.5f,
             float pivotY = 0.5f);
  /// The sprite called `name`, or an invalid sprite (with a log line) when there is none.
  Sprite find(const std::string& name) const;
  bool has(const std::string& name) const { return byName_.count(name) != 0; }
  const SpriteInfo& info(Sprite s) const { return sprites_.at(size_t(s.id)); }
  int count() const { return int(sprites_.size()); }

  /// Packs the pictures into the atlas (called after adding, before drawing). Bumps `version()`.
  /// Pictures added since the last packing go into the atlas's free room while it has some, every
  /// other picture staying where it is, so that a picture arriving during play changes only its own
  /// part of the atlas; otherwise (and at the first packing) every picture is packed anew.
  void pack();
  const Pixmap& atlas() const { return atlas_; }
  /// Frees the atlas's pixels once a renderer holds them in memory of its own (a GPU's): `atlas()` is
  /// then empty until the next packing anew. Its layout stays, so a late picture still goes into the
  /// free room, its pixels read back with `areaPixels`.
  void releaseAtlasPixels() { atlas_ = Pixmap(); }
  /// The atlas's size, kept when its pixels are freed.
  int atlasWidth() const { return atlasW_; }
  int atlasHeight() const { return atlasH_; }
  /// The pixels of `area` of the atlas, put together from the pictures (the atlas's own pixels may be freed).
  Pixmap areaPixels(const AtlasArea& area) const;
  /// The whole atlas's pixels, put together again when they were freed.
  Pixmap atlasPixels() const { return atlas_.px.empty() ? areaPixels({0, 0, atlasW_, atlasH_}) : atlas_; }
  /// Changes whenever the atlas changes, so a backend knows to upload it again.
  int version() const { return version_; }
  /// The part of the atlas that changed since `version` (empty when nothing did), or nothing when all
  /// of it may have: packed anew since then, or a version this sheet never had.
  std::optional<AtlasArea> changedSince(int version) const;
  void clear();

private:
  std::vector<SpriteInfo> sprites_;
  std::unordered_map<std::string, int> byName_;
  // A picture added since the last packing, and the cell it had in the atlas before (when it had one).
  struct Unplaced {
    int id = 0;
    std::optional<AtlasArea> cell;
  };
  bool placeInFreeRoom();
  void packAnew();

  Pixmap atlas_;
  int atlasW_ = 0, atlasH_ = 0;
  int version_ = 0;
  std::vector<Unplaced> unplaced_;
  std::vector<int> skyline_;  // per atlas column, the first row below every cell in it
  int packedVersion_ = 0;     // the version of the last packing anew
  std::vector<std::pair<int, AtlasArea>> changes_;  // what each packing since then changed
};
