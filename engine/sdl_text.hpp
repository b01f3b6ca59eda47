#pragma once
// Private to the SDL backend: text drawn with SDL_ttf (DejaVu Sans), cached as textures.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/draw_list.hpp"
#include "engine/text_fit.hpp"

/// Draws the text commands of a draw list. Fonts are opened once per pixel size; each laid-out text
/// (its lines broken and aligned) is rendered once, white, into a texture that colour modulation then
/// tints, so one texture serves every colour and the shadow. The texture cache is bounded (least
/// recently drawn goes first).
class SdlText {
public:
  explicit SdlText(SDL_Renderer* renderer);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  /// False when no font file could be found (texts are then skipped, with one log line).
  bool ready() const { return !regularPath_.empty(); }
  /// Draws a text command, moved by `offset` pixels (into a texture whose corner lies at `-offset`).
  void draw(const DrawCommand& c, SDL_Point offset = {0, 0});
  /// Every pixel `draw(c)` may change (its shadow and caret included); empty when it draws nothing.
  SDL_Rect reach(const DrawCommand& c);

  static constexpr size_t maxCachedTextures = 256;

private:
  struct Block {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  using Lru = std::list<std::pair<std::string, Block>>;

  TTF_Font* font(int pixels, bool bold);
  /// The text laid out in lines no wider than `wrapWidth` (0 = no breaking), aligned among themselves.
  /// Where a text command's block lands, and what limits it.
  struct Placement {
    const Block* block = nullptr;
    int x = 0, y = 0;
    int shadowOffset = 0;      ///< 0: no shadow
    SDL_Rect clip{0, 0, 0, 0};
    bool clipped = false;
    SDL_Rect caret{0, 0, 0, 0};  ///< an edit field's shown caret
  };
  Placement place(const DrawCommand& c);
  Placement placeFitted(const DrawCommand& c);
  const Block* block(const std::string& text, int pixels, bool bold, int wrapWidth, TextAlign align);
  Block render(const std::string& text, TTF_Font* f, int wrapWidth, TextAlign align);
  void drawBlock(const Block& b, int x, int y, Color color);
  /// A text fitted into its rectangle (DrawCommand::fit), remembered per text, box and sizes.
  const FittedText& fitted(const DrawCommand& c, int maxPixels);

  SDL_Renderer* renderer_;
  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  Lru lru_;
  std::unordered_map<std::string, Lru::iterator> cache_;
  std::unordered_map<std::string, FittedText> fits_;
  bool ttfStarted_ = false;
};
