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
  int id = found != byName_.end() ? found->second : int(sprites_.size());
  // Once the atlas is packed, the next packing may put the picture into its free room.
  bool waiting = std::any_of(unplaced_.begin(), unplaced_.end(), [&](const Unplaced& u) { return u.id == id; });
  if (atlasW_ > 0 && !waiting) {
    Unplaced u{id, std::nullopt};
    if (found != byName_.end()) {
      const SpriteInfo& old = sprites_[size_t(id)];
      u.cell = AtlasArea{old.atlasX, old.atlasY, old.pixels.w, old.pixels.h};
    }
    unplaced_.push_back(u);
  }
  if (found != byName_.end()) {
    sprites_[size_t(id)] = std::move(info);
    return Sprite{id};
  }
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
  int used = 0;  // rows that hold pictures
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
  layout.used = y + shelfHeight;
  layout.height = std::max(1, nextPowerOfTwo(layout.used));
  return layout;
}
}  // namespace

void SpriteSheet::pack() {
  if (!unplaced_.empty() && placeInFreeRoom()) {
    unplaced_.clear();
    return;
  }
  packAnew();
}

namespace {
AtlasArea unite(const AtlasArea& a, const AtlasArea& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

void copyInto(Pixmap& atlas, const Pixmap& picture, int x, int y) {
  // Row by row, clipped to the atlas (which an oversized set may not hold whole).
  int w = std::min(picture.w, atlas.w - x), h = std::min(picture.h, atlas.h - y);
  for (int py = 0; py < h && w > 0; ++py)
    std::copy_n(picture.px.begin() + ptrdiff_t(py) * picture.w, w, atlas.px.begin() + ptrdiff_t(y + py) * atlas.w + x);
}

void clearArea(Pixmap& atlas, const AtlasArea& a) {
  for (int y = std::max(0, a.y); y < std::min(atlas.h, a.y + a.h); ++y)
    for (int x = std::max(0, a.x); x < std::min(atlas.w, a.x + a.w); ++x) atlas.px[size_t(y) * size_t(atlas.w) + size_t(x)] = 0;
}
}  // namespace

// A picture that still fits its old cell stays there; any other goes where the skyline is lowest.
bool SpriteSheet::placeInFreeRoom() {
  std::vector<int> skyline = skyline_;
  std::vector<std::pair<int, int>> places;
  for (const Unplaced& u : unplaced_) {
    const Pixmap& p = sprites_[size_t(u.id)].pixels;
    if (u.cell && p.w <= u.cell->w && p.h <= u.cell->h) {
      places.emplace_back(u.cell->x, u.cell->y);
      continue;
    }
    int cellW = p.w + 2 * kPadding, cellH = p.h + 2 * kPadding;
    int bestX = -1, bestTop = atlasH_;
    for (int x = 0; x + cellW <= atlasW_; ++x) {
      int top = *std::max_element(skyline.begin() + x, skyline.begin() + x + cellW);
      if (top < bestTop) bestX = x, bestTop = top;
    }
    if (bestX < 0 || bestTop + cellH > atlasH_) return false;
    std::fill(skyline.begin() + bestX, skyline.begin() + bestX + cellW, bestTop + cellH);
    places.emplace_back(bestX + kPadding, bestTop + kPadding);
  }
  AtlasArea changed;
  for (const Unplaced& u : unplaced_)
    if (u.cell) {
      clearArea(atlas_, *u.cell);
      changed = unite(changed, *u.cell);
    }
  for (size_t i = 0; i < unplaced_.size(); ++i) {
    SpriteInfo& s = sprites_[size_t(unplaced_[i].id)];
    s.atlasX = places[i].first;
    s.atlasY = places[i].second;
    copyInto(atlas_, s.pixels, s.atlasX, s.atlasY);
    changed = unite(changed, {s.atlasX, s.atlasY, s.pixels.w, s.pixels.h});
  }
  skyline_ = std::move(skyline);
  changes_.emplace_back(++version_, changed);
  return true;
}

Pixmap SpriteSheet::areaPixels(const AtlasArea& area) const {
  Pixmap out(std::max(0, area.w), std::max(0, area.h), 0);
  for (const SpriteInfo& s : sprites_) {
    const int x0 = std::max(area.x, s.atlasX), x1 = std::min(area.x + area.w, s.atlasX + s.pixels.w);
    for (int y = std::max(area.y, s.atlasY); y < std::min(area.y + area.h, s.atlasY + s.pixels.h); ++y)
      for (int x = x0; x < x1; ++x) out.set(x - area.x, y - area.y, s.pixels.at(x - s.atlasX, y - s.atlasY));
  }
  return out;
}

std::optional<AtlasArea> SpriteSheet::changedSince(int version) const {
  if (version < packedVersion_ || version > version_) return std::nullopt;
  AtlasArea changed;
  for (const auto& [at, area] : changes_)
    if (at > version) changed = unite(changed, area);
  return changed;
}

void SpriteSheet::packAnew() {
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
  // A quarter of the atlas at least stays free for pictures that arrive during play, so that they
  // go into its free room and never make the whole atlas be packed and uploaded again.
  while (best.height - best.used < best.height / 4 && best.height * 2 <= kMaxAtlasSide) best.height *= 2;
  if (best.width == 0 || best.height > kMaxAtlasSide || best.width < widest)
    Log::warn("ART", "sprite atlas " + std::to_string(best.width) + "x" + std::to_string(best.height) +
                         " exceeds the texture limit");

  atlas_ = Pixmap(best.width, best.height, 0);
  atlasW_ = best.width;
  atlasH_ = best.height;
  skyline_.assign(size_t(best.width), 0);
  for (size_t id = 0; id < sprites_.size(); ++id) {
    SpriteInfo& s = sprites_[id];
    s.atlasX = best.places.empty() ? 0 : best.places[id].first;
    s.atlasY = best.places.empty() ? 0 : best.places[id].second;
    copyInto(atlas_, s.pixels, s.atlasX, s.atlasY);
    int left = std::max(0, s.atlasX - kPadding), right = std::min(best.width, s.atlasX + s.pixels.w + kPadding);
    for (int x = left; x < right; ++x)
      skyline_[size_t(x)] = std::max(skyline_[size_t(x)], s.atlasY + s.pixels.h + kPadding);
  }
  unplaced_.clear();
  changes_.clear();
  packedVersion_ = ++version_;
}

void SpriteSheet::clear() {
  sprites_.clear();
  byName_.clear();
  atlas_ = Pixmap();
  atlasW_ = atlasH_ = 0;
  unplaced_.clear();
  skyline_.clear();
  changes_.clear();
  packedVersion_ = ++version_;
}
