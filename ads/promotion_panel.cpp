/*
 * Covers the way from a finished download to an opened store page. The limits bound what a request
 * may fetch, a successful picture becomes a sprite on the panel's element, and a link reaches the
 * system only after its form is checked. Limits and sprite sheet are shared by the whole process.
 */
#include "ads/promotion_panel.hpp"

#include "ads/promotion_list.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/picture_fit.hpp"
#include "engine/platform.hpp"
#include "engine/sprite.hpp"
#include "game/display.hpp"

namespace promotion {
namespace {
constexpr int kShownSide = 512;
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
    l.fitPictureSide = kShownSide;  // scaled down with the decoding, away from the frame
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
  // The client has already fitted it; this only guards against one that kept its own size.
  SpriteSheet& sheet = SpriteSheet::global();
  // The sprite is named after the panel, so panels that must keep separate pictures need different
  // names.
  target->sprite = sheet.add("promotion/" + panel.name, fitWithin(request.picture(), kShownSide));
  sheet.pack();
  return true;
}

void openStoreLink(const std::string& link) {
  if (!isOpenableLink(link)) {
    // Logs only the link's length, not its text.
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
