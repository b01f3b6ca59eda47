#pragma once
// Frames drawn with the headless backend's shortcuts (covered commands left out, unchanged opaque panels
// copied from textures, fills blended straight into the surface) against the same scene drawn plainly,
// every command through SDL.
#include <sstream>
#include <string>

#include "engine/backend.hpp"
#include "engine/pixmap.hpp"
#include "engine/scene.hpp"
#include "engine/sdl_backend.hpp"

namespace frame_compare {

/// The first few pixels where two frames differ, described; empty when they are the same.
inline std::string differences(const Pixmap& a, const Pixmap& b) {
  if (a.w != b.w || a.h != b.h) return "sizes differ";
  std::ostringstream out;
  int differing = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      if (a.at(x, y) != b.at(x, y) && ++differing <= 5)
        out << "(" << x << "," << y << ") " << std::hex << a.at(x, y) << " against " << b.at(x, y) << std::dec << "; ";
  if (differing) out << differing << " pixels differ";
  return out.str();
}

/// The scene drawn as it is now, with the shortcuts or without; nothing kept from an earlier frame's
/// surface (the backend's panel textures are kept).
inline Pixmap drawn(Backend& backend, Scene& scene, bool shortcuts) {
  static_cast<SdlBackend&>(backend).shortcuts = shortcuts;
  backend.forgetLastFrame();
  backend.render(scene);
  return backend.capture();
}

inline const PanelCache::Stats& panelStats(Backend& backend) { return static_cast<SdlBackend&>(backend).panelStats(); }

}  // namespace frame_compare
