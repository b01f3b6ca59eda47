#pragma once
#include <string>
#include <string_view>
#include <vector>

/// How a font measures text at a size: what the fitting needs to know of it, so that the layout can be
/// worked out (and tested) apart from the font library.
class TextMetrics {
public:
  virtual ~TextMetrics() = default;
  /// The width in pixels of one line of UTF-8 text at a font size of `pixels`.
  virtual float width(std::string_view line, int pixels) const = 0;
  /// The height of one line, and the distance from one line's top to the next line's top.
  virtual float lineHeight(int pixels) const = 0;
  virtual float lineSkip(int pixels) const = 0;
};

/// A text laid out to fit a box: its lines, top to bottom, and the font size they are drawn at.
struct FittedText {
  int pixels = 0;
  std::vector<std::string> lines;
  /// False when the text does not fit even at one pixel (the caller then clips it to the box).
  bool fits = true;
  float height = 0;  ///< of the laid-out lines, in pixels
};

/// Lays `text` out in a `boxW` x `boxH` pixel box as large as it fits, at most `maxPixels`: lines break
/// at spaces (and at line breaks), and a word too wide for a line is broken between its characters.
/// Down to `readablePixels` whole words are kept whenever they fit at all; below it the text is broken
/// wherever that keeps it larger. Leading and trailing spaces of a line are dropped; an empty text gives
/// no lines. A text longer than `kMaxFittedBytes` shows its beginning and an ellipsis.
FittedText fitText(std::string_view text, float boxW, float boxH, int maxPixels, int readablePixels,
                   const TextMetrics& metrics);

constexpr size_t kMaxFittedBytes = 256;
