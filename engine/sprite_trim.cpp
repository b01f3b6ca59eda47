/*
 * Scans a picture's atlas pixels for the tight box around those with any alpha, then answers
 * repeat look-ups from a map keyed by the picture's rectangle. The map serves one atlas version: a
 * look-up with another version empties it, unless changedOnly has carried it over first.
 */
#include "engine/sprite_trim.hpp"

#include <algorithm>

namespace {
uint64_t keyOf(const AtlasRect& r) {
  auto part = [](int v) { return uint64_t(uint16_t(v)); };
  // Sixteen bits a field, so x=1, y=2 gives 0x20001 in the low half; of() turns away values that
  // would not fit.
  return part(r.x) | part(r.y) << 16 | part(r.w) << 32 | part(r.h) << 48;
}

AtlasRect rectOf(uint64_t key) {
  auto part = [&](int shift) { return int((key >> shift) & 0xffff); };
  return {part(0), part(16), part(32), part(48)};
}

OpaquePart measure(const Pixmap& atlas, const AtlasRect& p) {
  // Starts inside out, so a picture without alpha leaves x0 >= x1.
  int x0 = p.x + p.w, y0 = p.y + p.h, x1 = p.x, y1 = p.y;
  for (int y = p.y; y < p.y + p.h; ++y)
    for (int x = p.x; x < p.x + p.w; ++x)
      if (atlas.at(x, y) >> 24) {
        x0 = std::min(x0, x);
        // Far edges are exclusive: a lone pixel at x=5 gives 5 and 6, width 1.
        x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y + 1);
      }
  if (x0 >= x1 || y0 >= y1) return {{p.x, p.y, 0, 0}, false};
  bool solid = true;
  for (int y = y0; y < y1 && solid; ++y)
    for (int x = x0; x < x1 && solid; ++x) solid = (atlas.at(x, y) >> 24) == 0xff;
  return {{x0, y0, x1 - x0, y1 - y0}, solid};
}
}  // namespace

OpaquePart OpaqueBounds::of(const Pixmap& atlas, int atlasVersion, const AtlasRect& picture) {
  if (atlasVersion != version_) {
    found_.clear();
    version_ = atlasVersion;
  }
  // A picture that does not lie wholly in the atlas (or is too large to key) is drawn as it is; so is
  // one not measured before the atlas's pixels were freed.
  if (picture.x < 0 || picture.y < 0 || picture.w <= 0 || picture.h <= 0 ||
      std::max({picture.x, picture.y, picture.w, picture.h}) > 0xffff)
    return {picture, false};
  if (auto it = found_.find(keyOf(picture)); it != found_.end()) return it->second;
  if (picture.x + picture.w > atlas.w || picture.y + picture.h > atlas.h) return {picture, false};
  return found_[keyOf(picture)] = measure(atlas, picture);
}

void OpaqueBounds::measureAll(const Pixmap& atlas, int atlasVersion, const std::vector<AtlasRect>& pictures) {
  // Called only to fill found_.
  for (const AtlasRect& p : pictures) of(atlas, atlasVersion, p);
}

void OpaqueBounds::changedOnly(int fromVersion, int toVersion, const AtlasRect& area) {
  if (version_ != fromVersion) return;  // found for another atlas: the next look-up starts afresh
  std::erase_if(found_, [&](const auto& entry) {
    AtlasRect r = rectOf(entry.first);
    // Strict, so a picture merely touching the area's edge keeps its entry.
    return r.x < area.x + area.w && area.x < r.x + r.w && r.y < area.y + area.h && area.y < r.y + r.h;
  });
  // Without this the next look-up would clear the surviving entries.
  version_ = toVersion;
}
