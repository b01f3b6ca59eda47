#include "engine/sprite.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <unordered_set>

#include "engine/log.hpp"

namespace {
// Unknown names are reported once per sheet and name, so a missing picture drawn every frame
// does not flood the log.
std::mutex warnedMutex;
std::unordered_set<std::string> warned;

void warnUnknownOnce(const SpriteSheet* sheet, const std::string& name) {
  std::string key = std::to_string(reinterpret_cast<uintptr_t>(sheet)) + "|" + name;
  {
    std::lock_guard lock(warnedMutex);
    if (!warned.insert(key).second) return;
  }
  Log::warn("ART", "no sprite named \"" + name + "\"");
}

int nextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

constexpr int kPadding = 1;          // transparent border round every picture in the atlas
constexpr int kMaxAtlasSide = 8192;  // beyond any phone's texture limit; reported, never exceeded silently
}  // namespace

SpriteSheet& SpriteSheet::global() {
  static SpriteSheet sheet;
  return sheet;
}

Sprite SpriteSheet::add(const std::string& name, Pixmap pixels, float pixelsPerUnit, float pivotX, float pivotY) {
  if (name.empty()) {
    Log::warn("ART", "sprite without a name ignored");
    return {};
  }
  if (pixels.w < 0 || pixels.h < 0 || pixels.px.size() != size_t(pixels.w) * size_t(pixels.h)) {
    Log::warn("ART", "sprite \"" + name + "\" has inconsistent pixels; replaced by a transparent pixel");
    pixels = Pixmap(1, 1, 0);
  }
  if (!(pixelsPerUnit > 0.0f)) {
    Log::warn("ART", "sprite \"" + name + "\" has no positive pixels per unit; 10 used");
    pixelsPerUnit = 10.0f;
  }
  SpriteInfo info;
  info.name = name;
  info.pixels = std::move(pixels);
  info.pixelsPerUnit = pixelsPerUnit;
  info.pivotX = pivotX;
  info.pivotY = pivotY;

  auto found = byName_.find(name);
  if (found != byName_.end()) {
    sprites_[size_t(found->second)] = std::move(info);
    return Sprite{found->second};
  }
  int id = int(sprites_.size());
  sprites_.push_back(std::move(info));
  byName_.emplace(name, id);
  return Sprite{id};
}

Sprite SpriteSheet::find(const std::string& name) const {
  auto found = byName_.find(name);
  if (found != byName_.end()) return Sprite{found->second};
  warnUnknownOnce(this, name);
  return {};
}

namespace {
struct ShelfLayout {
  int width = 0, height = 0;
  std::vector<std::pair<int, int>> places;  // atlas position of each sprite, by id
};

/// Shelf packing in `width`: pictures in `order` (tallest first) left to right in rows, a row as tall
/// as its first picture, each picture inside a transparent border of kPadding.
ShelfLayout layShelves(const std::vector<SpriteInfo>& sprites, const std::vector<int>& order, int width) {
  ShelfLayout layout;
  layout.width = width;
  layout.places.resize(sprites.size());
  int x = 0, y = 0, shelfHeight = 0;
  for (int id : order) {
    const Pixmap& p = sprites[size_t(id)].pixels;
    int cellW = p.w + 2 * kPadding, cellH = p.h + 2 * kPadding;
    if (x + cellW > width && x > 0) {
      y += shelfHeight;
      x = 0;
      shelfHeight = 0;
    }
    layout.places[size_t(id)] = {x + kPadding, y + kPadding};
    x += cellW;
    shelfHeight = std::max(shelfHeight, cellH);
  }
  layout.height = std::max(1, nextPowerOfTwo(y + shelfHeight));
  return layout;
}
}  // namespace

void SpriteSheet::pack() {
  std::vector<int> order(sprites_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const Pixmap& pa = sprites_[size_t(a)].pixels;
    const Pixmap& pb = sprites_[size_t(b)].pixels;
    return pa.h != pb.h ? pa.h > pb.h : pa.w > pb.w;
  });
  int widest = 1;
  for (const SpriteInfo& s : sprites_) widest = std::max(widest, s.pixels.w + 2 * kPadding);

  // Power-of-two widths from the widest picture up; keep the smallest atlas, the squarer one on a tie.
  ShelfLayout best;
  for (int width = std::max(64, nextPowerOfTwo(widest)); width <= kMaxAtlasSide; width <<= 1) {
    ShelfLayout layout = layShelves(sprites_, order, width);
    long long area = (long long)layout.width * layout.height, bestArea = (long long)best.width * best.height;
    bool squarer = std::abs(layout.width - layout.height) < std::abs(best.width - best.height);
    if (best.width == 0 || area < bestArea || (area == bestArea && squarer)) best = std::move(layout);
  }
  if (best.width == 0 || best.height > kMaxAtlasSide || best.width < widest)
    Log::warn("ART", "sprite atlas " + std::to_string(best.width) + "x" + std::to_string(best.height) +
                         " exceeds the texture limit");

  atlas_ = Pixmap(best.width, best.height, 0);
  for (size_t id = 0; id < sprites_.size(); ++id) {
    SpriteInfo& s = sprites_[id];
    s.atlasX = best.places.empty() ? 0 : best.places[id].first;
    s.atlasY = best.places.empty() ? 0 : best.places[id].second;
    // Row by row, clipped to the atlas (which an oversized set may not hold whole).
    int w = std::min(s.pixels.w, atlas_.w - s.atlasX), h = std::min(s.pixels.h, atlas_.h - s.atlasY);
    for (int py = 0; py < h && w > 0; ++py)
      std::copy_n(s.pixels.px.begin() + ptrdiff_t(py) * s.pixels.w, w,
                  atlas_.px.begin() + ptrdiff_t(s.atlasY + py) * atlas_.w + s.atlasX);
  }
  ++version_;
}

void SpriteSheet::clear() {
  sprites_.clear();
  byName_.clear();
  atlas_ = Pixmap();
  ++version_;
}
