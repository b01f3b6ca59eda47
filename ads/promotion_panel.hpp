#pragma once
// What the two promotion panels share: how they download, how a picture goes on screen, how a touch
// opens a store page.
#include <string>
#include <type_traits>

#include "engine/pixmap.hpp"
#include "engine/ref.hpp"
#include "engine/ui.hpp"
#include "engine/web.hpp"

namespace promotion {
/// The request header the five-slot panel's list server expects, exactly as it must be sent.
inline constexpr const char* kUserAgent =
    "User-Agent: Mozilla / 5.0(Windows NT 10.0; WOW64) AppleWebKit / 537.36(KHTML, like Gecko) Chrome / "
    "55.0.2883.87 Safari / 537.36";

/// A list is a small text: 64 KB at most. Process-wide; tests shorten the time-outs.
WebLimits& listLimits();
/// A picture: 2 MB and 2048 x 2048 pixels at most, fitted within 512 pixels a side as it is decoded.
WebLimits& pictureLimits();

/// After a picture request: puts the picture on `image` and returns true, or returns false when the
/// request failed or the panel has no picture element. The picture becomes the panel's own sprite
/// (replacing the one of an earlier visit), scaled down to 512 pixels when larger: the panel is never
/// drawn bigger.
bool showDownloadedPicture(const WebRequest& request, const Ref<Image>& image, const Object& panel);

/// Opens a store page through the system, when the link has a form that may be opened; anything else
/// is refused with a log line.
void openStoreLink(const std::string& link);

/// This game's own store link (the menu's controller sets it), or "" when there is none.
std::string ownStoreLink();

/// Shows the object, or the object of the component, when it is still there.
template <class T>
void reveal(const Ref<T>& r) {
  if (T* target = r.get()) {
    if constexpr (std::is_same_v<T, Object>)
      target->show();
    else
      target->object().show();
  }
}
}  // namespace promotion
