#include "engine/sprite.hpp"

#include <algorithm>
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

void SpriteSheet::pack() {
  // Shelf packing: tallest pictures first, left to right in rows; a row is as tall as its first picture.
  std::vector<int> order(sprites_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const Pixmap& pa = sprites_[size_t(a)].pixels;
    const Pixmap& pb = sprites_[size_t(b)].pixels;
    return pa.h != pb.h ? pa.h > pb.h : pa.w > pb.w;
  });

  long long area = 0;
  int widest = 1;
  for (const SpriteInfo& s : sprites_) {
    area += (long long)(s.pixels.w + 2 * kPadding) * (s.pixels.h + 2 * kPadding);
    widest = std::max(widest, s.pixels.w + 2 * kPadding);
  }
  // A square-ish atlas: room for the area with some slack for the shelves' ragged ends.
  int side = 64;
  while ((long long)side * side < area * 5 / 4) side <<= 1;
  int width = std::min(std::max(side, nextPowerOfTwo(widest)), kMaxAtlasSide);

  int x = 0, y = 0, shelfHeight = 0;
  for (int id : order) {
    SpriteInfo& s = sprites_[size_t(id)];
    int cellW = s.pixels.w + 2 * kPadding, cellH = s.pixels.h + 2 * kPadding;
    if (x + cellW > width && x > 0) {
      y += shelfHeight;
      x = 0;
      shelfHeight = 0;
    }
    s.atlasX = x + kPadding;
    s.atlasY = y + kPadding;
    x += cellW;
    shelfHeight = std::max(shelfHeight, cellH);
  }
  int height = std::max(1, nextPowerOfTwo(y + shelfHeight));
  if (height > kMaxAtlasSide || width < widest)
    Log::warn("ART", "sprite atlas " + std::to_string(width) + "x" + std::to_string(height) +
                         " exceeds the texture limit");

  atlas_ = Pixmap(width, height, 0);
  for (const SpriteInfo& s : sprites_) {
    for (int py = 0; py < s.pixels.h; ++py) {
      int ay = s.atlasY + py;
      if (ay < 0 || ay >= height) continue;
      for (int px = 0; px < s.pixels.w; ++px) atlas_.set(s.atlasX + px, ay, s.pixels.px[size_t(py) * s.pixels.w + px]);
    }
  }
  ++version_;
}

void SpriteSheet::clear() {
  sprites_.clear();
  byName_.clear();
  atlas_ = Pixmap();
  ++version_;
}
