#pragma once
// The four colours a player can give the character, numbered 1 to 4 as the setting "stickColor" keeps
// them: the menu's colour swatch shows the chosen one and the game tints the character with it.
#include <optional>
#include <string>

#include "engine/math.hpp"

namespace stick_colors {

inline constexpr const char* kSetting = "stickColor";
inline constexpr int kFirst = 1, kLast = 4;

/// The colour number a stored setting stands for: itself from 1 to 4, anything else (a damaged or a
/// foreign value) the first colour, so that the arrows can always step from it.
inline int fromSetting(int stored) { return stored >= kFirst && stored <= kLast ? stored : kFirst; }

/// The colour of number `n`, or nothing outside 1 to 4.
inline std::optional<Color> colorOf(int n) {
  switch (n) {
    case 1: return Color{0.8980392f, 0, 0.2039216f, 1};
    case 2: return Color{0.9150943f, 0.9086604f, 0, 1};
    case 3: return Color{0, 0.5851579f, 0.8962264f, 1};
    case 4: return Color{0, 0.754717f, 0.02088997f, 1};
    default: return std::nullopt;
  }
}

/// The sprite name of a character's picture dressed in colour `n` ("stick1/c2/stay0"); outside 1 to 4
/// the character's own undressed look ("stick1/stay0").
inline std::string frameName(const std::string& figure, int n, const std::string& frame) {
  if (!colorOf(n)) return figure + "/" + frame;
  return figure + "/c" + std::to_string(n) + "/" + frame;
}

}  // namespace stick_colors
