#pragma once
// Private to the draw list: finds the sprite renderers the camera sees without touching all of them.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"
#include "engine/object_id.hpp"

class Scene;
class SpriteRenderer;
class SpriteSheet;

/// A rectangle in the world, y up.
struct WorldRect {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  /// Strict overlap: a sprite that only touches the view's edge shows no pixel.
  bool overlaps(const WorldRect& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
  bool operator==(const WorldRect&) const = default;
};

/// Where a sprite renderer's picture lies in the world this frame.
struct SpriteGeometry {
  Vec3 position;              ///< the object's world position: the sprite's pivot
  float rotation = 0;         ///< degrees, counter-clockwise
  float w = 0, h = 0;         ///< world size (the picture's units x |world scale|)
  float pivotX = 0.5f, pivotY = 0.5f;  ///< the pivot within the drawn (flipped) picture, 0..1 from bottom-left
  bool flipX = false, flipY = false;
  WorldRect bounds;           ///< axis-aligned, rotation included
};

/// The geometry of a renderer whose sprite exists in `sheet`; false when it has none to draw.
bool spriteGeometry(const SpriteRenderer& renderer, const SpriteSheet& sheet, SpriteGeometry& out);

/// A renderer the camera sees, with its creation rank (list order of the scene's renderers).
struct VisibleSprite {
  SpriteRenderer* renderer;
  SpriteGeometry geometry;
  uint64_t rank;
};

/// Keeps the renderers of objects that stay put (no rigid body on them or their ancestors) in a grid
/// of world cells, so that a frame only looks at the cells in view; every other renderer is checked
/// each frame. The scene's renderer list is compared with the last frame's (appends and removals are
/// applied incrementally). A grid renderer whose bounds turn out to have changed (it was moved after
/// all) leaves the grid for good: the ones in view are seen at once, the others by a sweep that
/// re-checks a slice of the grid every frame.
class SpriteCuller {
public:
  /// The shown renderers whose bounds overlap `view`, in no particular order.
  void collect(Scene& scene, const SpriteSheet& sheet, const WorldRect& view, std::vector<VisibleSprite>& out);

  int checkedLastFrame() const { return checked_; }
  int gridCount() const { return gridCount_; }
  void clear();

  static constexpr float cellSize = 4.0f;
  /// Renderers spanning more cells than this (a stretched sky) are checked every frame instead.
  static constexpr int maxCellsPerEntry = 64;
  /// Grid entries re-checked per frame by the sweep.
  static constexpr int sweepPerFrame = 128;

private:
  struct Tracked {
    SpriteRenderer* renderer;
    uint64_t rank;
    int slot;  // grid slot, or -1 when checked every frame
  };
  struct Slot {
    SpriteRenderer* renderer = nullptr;  // nullptr = free
    ObjectId object;
    WorldRect cached;
    int tracked = -1;  // index in tracked_
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    uint32_t stamp = 0;
  };

  void sync(Scene& scene, const SpriteSheet& sheet);
  Tracked track(SpriteRenderer* r, const SpriteSheet& sheet);
  void unlinkSlot(int slot);
  void demote(int slot);
  /// Checks a grid entry against its cached bounds; false (and `geometry` unset) when it is hidden or
  /// has no sprite; demotes it when it moved or its object changed.
  bool verify(int slot, const SpriteSheet& sheet, SpriteGeometry& geometry, bool checkHidden);
  static int64_t cellKey(int cx, int cy) { return (int64_t(cx) << 32) ^ int64_t(uint32_t(cy)); }

  ObjectId sceneIdentity_;
  std::vector<Tracked> tracked_, scratch_;
  std::vector<int> loose_;  // indices in tracked_
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  std::unordered_map<int64_t, std::vector<int>> cells_;
  std::vector<int> demoted_;
  uint64_t nextRank_ = 0;
  uint32_t stamp_ = 0;
  size_t sweepCursor_ = 0;
  int checked_ = 0;
  int gridCount_ = 0;
};
