/*
 * Scales downloaded promotion pictures, puts them on a panel's image and checks store links before
 * opening them. A finished request's picture goes through showDownloadedPicture into the global
 * sprite sheet, passing through shrunk first when either side exceeds 512 pixels. The two limits
 * objects are built on first use and returned by reference, so a change made through one holds for
 * later callers.
 */
#include "ads/promotion_panel.hpp"

#include <algorithm>

#include "ads/promotion_list.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/platform.hpp"
#include "engine/sprite.hpp"
#include "game/display.hpp"

namespace promotion {
namespace {
constexpr int kShownSide = 512;

// A box-filtered copy whose longer side is `side` pixels.
Pixmap shrunk(const Pixmap& p, int side) {
  float factor = float(std::max(p.w, p.h)) / float(side);
  // A 2048 x 1024 picture at side 512 has factor 4 and becomes 512 x 256. The minimum of 1 matters
  // for very thin pictures: 2048 x 2 would otherwise get a height of 0.
  int w = std::max(1, int(float(p.w) / factor)), h = std::max(1, int(float(p.h) / factor));
  Pixmap out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Neighbouring boxes share an edge, so when shrinking no source column is skipped or counted
      // twice.
      int x0 = x * p.w / w, x1 = std::max(x0 + 1, (x + 1) * p.w / w);
      int y0 = y * p.h / h, y1 = std::max(y0 + 1, (y + 1) * p.h / h);
      uint64_t sum[4] = {};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          uint32_t c = p.px[size_t(sy) * size_t(p.w) + size_t(sx)];
          // The four 8-bit channels are summed apart so that one can't carry into the next.
          for (int k = 0; k < 4; ++k) sum[k] += (c >> (8 * k)) & 0xFF;
        }
      uint64_t n = uint64_t(x1 - x0) * uint64_t(y1 - y0);
      uint32_t c = 0;
      for (int k = 0; k < 4; ++k) c |= uint32_t(sum[k] / n) << (8 * k);
      out.px[size_t(y) * size_t(w) + size_t(x)] = c;
    }
  return out;
}
}  // namespace

WebLimits& listLimits() {
  static WebLimits limits = [] {
    WebLimits l;
    l.maxBytes = 64 * 1024;
    return l;
  }();
  return limits;
}

WebLimits& pictureLimits() {
  static WebLimits limits = [] {
    WebLimits l;
    l.maxBytes = 2 * 1024 * 1024;
    l.maxPictureSide = 2048;
    return l;
  }();
  return limits;
}

bool showDownloadedPicture(const WebRequest& request, const Ref<Image>& image, const Object& panel) {
  if (!request.ok()) return false;
  Image* target = image.get();
  if (!target) {
    Log::warn("PROMO", "the panel " + panel.name + " has no picture element");
    return false;
  }
  const Pixmap& picture = request.picture();
  bool large = picture.w > kShownSide || picture.h > kShownSide;
  SpriteSheet& sheet = SpriteSheet::global();
  target->sprite = sheet.add("promotion/" + panel.name, large ? shrunk(picture, kShownSide) : picture);
  sheet.pack();
  return true;
}

void openStoreLink(const std::string& link) {
  if (!isOpenableLink(link)) {
    Log::warn("PROMO", "not opening a store link of an unexpected form (" + std::to_string(link.size()) + " characters)");
    return;
  }
  Platform::openUrl(link);
}

std::string ownStoreLink() {
  display* d = display::main();
  return d ? d->globalGame : std::string();
}
}  // namespace promotion
