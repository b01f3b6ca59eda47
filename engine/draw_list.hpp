#pragma once
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object_id.hpp"
#include "engine/ui.hpp"

class Scene;

/// Where a draw command comes from, in drawing order.
enum class DrawLayer : unsigned char { World, WorldText, Ui, Keyboard };

/// One thing to draw, in screen pixels (y down). A backend draws the commands in order.
struct DrawCommand {
  enum class Kind : unsigned char { Sprite, Rect, Text };
  Kind kind = Kind::Sprite;
  DrawLayer layer = DrawLayer::World;
  /// The object it shows (none for the keyboard overlay).
  ObjectId source;

  /// The unrotated rectangle. Text is laid out inside it (see `align`) and centred vertically.
  float x = 0, y = 0, w = 0, h = 0;
  /// Degrees clockwise on screen, round `centre` (pixels from the rectangle's top-left).
  float angle = 0;
  Vec2 centre;
  bool flipX = false, flipY = false;
  Color color;
  /// Added onto what lies below (light glows) instead of blended over it.
  bool additive = false;

  /// Sprite: the picture's rectangle in the sprite sheet's atlas.
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;

  /// Text.
  std::string text;
  int fontPixels = 0;
  bool bold = false;
  bool shadow = false;
  TextAlign align = TextAlign::Center;
  /// Lines longer than the rectangle's width break at spaces (UI texts).
  bool wrap = false;
  /// Laid out to fit the rectangle (a sign's board): broken into lines and shrunk from `fontPixels` as far
  /// as it takes (see fitText; whole words kept down to `readablePixels`), centred, clipped to it.
  bool fit = false;
  int readablePixels = 0;
  /// An edit field: one line, clipped to the rectangle, its end kept in view.
  bool editField = false;
  /// The edit field's caret after the text (it blinks: the builder sets it in the visible half).
  bool caretShown = false;

  bool operator==(const DrawCommand&) const = default;
};

/// A frame's drawing: the clear colour, then the commands in order.
struct DrawList {
  Color clear{0, 0, 0, 1};
  std::vector<DrawCommand> commands;

  bool operator==(const DrawList&) const = default;
};

/// Everything the scene shows on a `screenW` x `screenH` screen: the world sprites the main camera sees
/// (by sorting order, then depth far to near, then creation order), world texts, the UI canvas in
/// hierarchy order, and the text keyboard's overlay while it is open. Sets the main camera's screen size
/// and `UiLayout::setScreen` first. Pure apart from that: no drawing happens here.
DrawList buildDrawList(Scene& scene, int screenW, int screenH);

/// Counters of the last `buildDrawList`, for benchmarks and tests of the culling.
struct DrawListStats {
  int renderersTotal = 0;    ///< sprite renderers in the scene
  int renderersChecked = 0;  ///< whose geometry was computed this frame (the rest were skipped by the grid)
  int renderersInGrid = 0;   ///< held in the spatial grid of objects that stay put
  int spritesDrawn = 0;
  int lampsInView = 0;       ///< point lights that reached into the view (none by day)
};
const DrawListStats& lastDrawListStats();
