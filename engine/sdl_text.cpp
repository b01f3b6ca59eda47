/*
 * Turns text draw commands into textures and copies them to the renderer. Both draw and reach go
 * through place, which picks a size, gets a laid-out block from the texture cache or has it
 * rendered, and works out position, clip, shadow and caret; draw then moves that result and paints
 * it. Commands that ask for fitting take a side path where fitText chooses size and line breaks
 * first. Fonts, textures and fitted layouts are kept between calls. A block pointer points into
 * the cache, so it must be used before a later block request can evict it.
 */
#include "engine/sdl_text.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/log.hpp"

#ifndef BLOCKSTRIP_FONT_DIR
// Has to be a string literal, since the constructor joins it to the neighbouring literals of its
// log message.
#define BLOCKSTRIP_FONT_DIR "assets"
#endif

namespace {
constexpr int kMinPixels = 4, kMaxPixels = 200;

bool readable(const std::string& path) {
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
  if (!f) return false;
  SDL_RWclose(f);
  return true;
}

/// The first folder that holds `file`: the build's assets, the assets beside the program, Debian's fonts.
std::string findFont(const std::string& file) {
  // Order is priority: the first folder with a readable copy wins.
  std::vector<std::string> folders{BLOCKSTRIP_FONT_DIR};
  if (char* base = SDL_GetBasePath()) {
    // SDL's base path already ends in a separator, so none is added here. The string belongs to
    // the caller and is released with SDL_free.
    folders.push_back(std::string(base) + "assets");
    SDL_free(base);
  }
  folders.push_back("/usr/share/fonts/truetype/dejavu");
  for (const std::string& dir : folders)
    if (readable(dir + "/" + file)) return dir + "/" + file;
  // An empty path stands for not found; for the regular font this is what makes ready() false.
  return "";
}

// Clamping comes before the conversion because a value outside 0 to 1 would not fit a byte. For
// example 0.5 gives 127.5, which rounds to 128.
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

/// Greedy breaking at spaces; a word longer than the width stays whole on its own line.
std::vector<std::string> breakLines(const std::string& text, TTF_Font* f, int wrapWidth) {
  // Each '\n' starts a new paragraph, and empty ones are kept as empty lines: "a\n" gives "a" and
  // "". The result therefore has at least one line, which render relies on for its height.
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (wrapWidth <= 0) {
      lines.push_back(paragraph);
    } else {
      std::string line;
      size_t pos = 0;
      // pos may equal the size, after a trailing space or in an empty paragraph; substr then
      // yields an empty word and the loop leaves through the break below.
      while (pos <= paragraph.size()) {
        size_t space = paragraph.find(' ', pos);
        std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
        // Doubled spaces inside a line survive as empty words, but spaces at the start of a line
        // vanish, because an empty line takes the next word without a separator.
        std::string candidate = line.empty() ? word : line + " " + word;
        int w = 0, h = 0;
        TTF_SizeUTF8(f, candidate.c_str(), &w, &h);
        if (w > wrapWidth && !line.empty()) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (space == std::string::npos) break;
        pos = space + 1;
      }
      lines.push_back(line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

/// Measures through SDL_ttf with the drawer's fonts; sizes below the smallest font measure as it, since
/// that is how they are drawn.
class TtfMetrics : public TextMetrics {
public:
  explicit TtfMetrics(std::function<TTF_Font*(int)> font) : font_(std::move(font)) {}
  float width(std::string_view line, int pixels) const override {
    TTF_Font* f = font_(pixels);
    int w = 0, h = 0;
    // The view need not end in a zero byte, which SDL_ttf requires, hence the copy into a string.
    if (f && !line.empty()) TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h);
    return float(w);
  }
  float lineHeight(int pixels) const override {
    TTF_Font* f = font_(pixels);
    return float(f ? TTF_FontHeight(f) : pixels);
  }
  float lineSkip(int pixels) const override {
    TTF_Font* f = font_(pixels);
    return float(f ? TTF_FontLineSkip(f) : pixels);
  }

private:
  std::function<TTF_Font*(int)> font_;
};

// Undoes the splitting that breakLines does with no wrap width, so fitted lines pass through block
// as one string and come out the same.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  return joined;
}
}  // namespace

// If SDL_ttf fails to start, the paths stay empty and ready() remains false, so place returns
// before any font is opened. A missing bold file is not fatal, as font() falls back to the regular
// one.
SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    Log::error("TEXT", std::string("SDL_ttf does not start, texts are not drawn: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  regularPath_ = findFont("DejaVuSans.ttf");
  boldPath_ = findFont("DejaVuSans-Bold.ttf");
  if (regularPath_.empty())
    Log::error("TEXT", "DejaVuSans.ttf is neither in " BLOCKSTRIP_FONT_DIR " nor in /usr/share/fonts/truetype/dejavu: "
                       "texts are not drawn");
}

// Must run while the renderer still exists, since the textures belong to it. Fonts are closed
// before TTF_Quit, which would invalidate them.
SdlText::~SdlText() {
  for (auto& [key, block] : lru_)
    if (block.texture) SDL_DestroyTexture(block.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* SdlText::font(int pixels, bool bold) {
  auto key = std::make_pair(pixels, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& path = bold && !boldPath_.empty() ? boldPath_ : regularPath_;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
  if (!f) {
    Log::warn("TEXT", "cannot open " + path + ": " + TTF_GetError());
  } else if (bold && boldPath_.empty()) {
    // The bold style is set on a separate handle, keyed by the bold flag, so regular text of the
    // same size is unaffected.
    TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  fonts_[key] = f;  // a failure is remembered too, so it is reported once
  return f;
}

SdlText::Block SdlText::render(const std::string& text, TTF_Font* f, int wrapWidth, TextAlign align) {
  std::vector<std::string> lines = breakLines(text, f, wrapWidth);
  int skip = TTF_FontLineSkip(f), height = TTF_FontHeight(f);
  std::vector<SDL_Surface*> rendered;
  // At least one pixel wide, so that a text of nothing but empty lines still gets a valid surface.
  int width = 1;
  const SDL_Color white{255, 255, 255, 255};
  for (const std::string& line : lines) {
    // Empty lines store null instead of being left out, because the index decides each line's
    // height on the canvas.
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), white);
    if (s) width = std::max(width, s->w);
    rendered.push_back(s);
  }
  // The last line needs its full height, the others just the skip: three lines with skip 20 and
  // height 18 make 58.
  int total = std::max(1, skip * int(lines.size() - 1) + height);
  Block b;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, total, 32, SDL_PIXELFORMAT_ARGB8888);
  if (canvas) {
    SDL_FillRect(canvas, nullptr, 0);
    for (size_t i = 0; i < rendered.size(); ++i) {
      if (!rendered[i]) continue;
      int x = align == TextAlign::Left ? 0
              : align == TextAlign::Right ? width - rendered[i]->w
                                           : (width - rendered[i]->w) / 2;
      SDL_Rect dst{x, int(i) * skip, rendered[i]->w, rendered[i]->h};
      SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);  // copy the glyphs' alpha as it is
      SDL_BlitSurface(rendered[i], nullptr, canvas, &dst);
    }
    b.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    if (b.texture) {
      SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
      b.w = width;
      b.h = total;
    }
    SDL_FreeSurface(canvas);
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);
  if (!b.texture) Log::warn("TEXT", std::string("cannot make a texture for a text: ") + SDL_GetError());
  return b;
}

const SdlText::Block* SdlText::block(const std::string& text, int pixels, bool bold, int wrapWidth,
                                     TextAlign align) {
  // The text comes last, after '|', so nothing in it can be mistaken for a setting. Regular 16
  // pixel text wrapped at 120 starts with "16r120/".
  std::string key = std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
                    std::to_string(int(align)) + "|" + text;
  if (auto it = cache_.find(key); it != cache_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);  // most recently drawn first
    // A block whose texture could not be made stays cached too, so it is not rendered again on
    // each draw.
    return it->second->second.texture ? &it->second->second : nullptr;
  }
  TTF_Font* f = font(pixels, bold);
  if (!f) return nullptr;
  while (cache_.size() >= maxCachedTextures) {
    auto& oldest = lru_.back();
    if (oldest.second.texture) SDL_DestroyTexture(oldest.second.texture);
    // The map entry goes first, because its key is read from the list node that pop_back destroys.
    cache_.erase(oldest.first);
    lru_.pop_back();
  }
  lru_.emplace_front(key, render(text, f, wrapWidth, align));
  cache_[key] = lru_.begin();
  return lru_.front().second.texture ? &lru_.front().second : nullptr;
}

void SdlText::drawBlock(const Block& b, int x, int y, Color color) {
  // Modulation stays on the texture, and the same texture serves other colours, so it is set
  // before each copy.
  SDL_SetTextureColorMod(b.texture, channel(color.r), channel(color.g), channel(color.b));
  SDL_SetTextureAlphaMod(b.texture, channel(color.a));
  SDL_Rect dst{x, y, b.w, b.h};
  SDL_RenderCopy(renderer_, b.texture, nullptr, &dst);
}

const FittedText& SdlText::fitted(const DrawCommand& c, int maxPixels) {
  // Box sizes enter the key rounded, so boxes 100.2 and 100.4 wide share one layout.
  std::string key = std::to_string(std::lround(c.w)) + "x" + std::to_string(std::lround(c.h)) + "/" +
                    std::to_string(maxPixels) + "/" + std::to_string(c.readablePixels) + (c.bold ? "b" : "r") +
                    "|" + c.text;
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  // The whole map is dropped when full; a returned reference lasts until then, and placeFitted
  // uses it at once.
  if (fits_.size() >= maxCachedTextures) fits_.clear();
  TtfMetrics metrics([this, bold = c.bold](int pixels) { return font(std::clamp(pixels, kMinPixels, kMaxPixels), bold); });
  return fits_[key] = fitText(c.text, c.w, c.h, maxPixels, c.readablePixels, metrics);
}

SdlText::Placement SdlText::placeFitted(const DrawCommand& c) {
  Placement p;
  const FittedText& f = fitted(c, std::clamp(c.fontPixels, kMinPixels, kMaxPixels));
  if (f.lines.empty()) return p;
  // The wrap width is 0 because the lines are already broken; wrapping again could split them
  // differently.
  p.block = block(joinLines(f.lines), std::clamp(f.pixels, kMinPixels, kMaxPixels), c.bold, 0, TextAlign::Center);
  if (!p.block) return p;
  // Never past the box, whatever the font's rounding: the box is what the text was fitted to.
  p.clip = {int(std::lround(c.x)), int(std::lround(c.y)), int(std::lround(c.w)), int(std::lround(c.h))};
  p.clipped = true;
  p.x = int(std::lround(c.x + (c.w - float(p.block->w)) / 2));
  p.y = int(std::lround(c.y + (c.h - float(p.block->h)) / 2));
  return p;
}

SdlText::Placement SdlText::place(const DrawCommand& c) {
  // An edit field goes on even without text, since its caret may still need drawing.
  if (!ready() || (c.text.empty() && !c.editField)) return {};
  if (c.fit) return placeFitted(c);
  Placement p;
  int pixels = std::clamp(c.fontPixels, kMinPixels, kMaxPixels);
  int wrap = c.wrap && !c.editField && c.w >= 1 ? int(c.w) : 0;
  const Block* b = c.text.empty() ? nullptr : block(c.text, pixels, c.bold, wrap, c.align);
  // A UI text wider than its rectangle (a long count in a slot) is drawn smaller until it fits, down to
  // half its size; what is then still too wide is clipped to the rectangle instead of running into its
  // neighbours.
  bool tooWide = false;
  if (b && wrap > 0 && float(b->w) > c.w) {
    const int smallest = std::max(kMinPixels, pixels / 2);
    while (b && float(b->w) > c.w && pixels > smallest) {
      // Jumps to the size the ratio suggests: 24 pixels at 150 wide in a box of 100 gives 16.
      // Taking at least one pixel off guarantees the loop ends, and the floor here is 12.
      pixels = std::max(smallest, std::min(pixels - 1, int(float(pixels) * c.w / float(b->w))));
      b = block(c.text, pixels, c.bold, wrap, c.align);
    }
    tooWide = b && float(b->w) > c.w;
  }
  p.block = b;
  int bw = b ? b->w : 0;
  TTF_Font* f = font(pixels, c.bold);
  // An empty field uses the font's height, so its caret has a sensible size and place before
  // anything is typed.
  int bh = b ? b->h : (f ? TTF_FontHeight(f) : pixels);
  float x = c.align == TextAlign::Left ? c.x : c.align == TextAlign::Right ? c.x + c.w - float(bw)
                                                                             : c.x + (c.w - float(bw)) / 2;
  float y = c.y + (c.h - float(bh)) / 2;
  int caretW = std::max(2, pixels / 12);
  p.clip = {int(std::lround(c.x)), int(std::lround(c.y)), int(std::lround(c.w)), int(std::lround(c.h))};
  p.clipped = tooWide || c.editField;
  // Typing past the field's end scrolls the text left, so the caret stays in view.
  if (c.editField && float(bw + caretW) > c.w) x = c.x + c.w - float(bw + caretW);
  p.x = int(std::lround(x));
  p.y = int(std::lround(y));
  if (b && c.shadow) p.shadowOffset = std::max(1, pixels / 14);
  // One pixel right of the text and a tenth shorter at each end: a block 20 high gets a caret 16
  // high, starting 2 down.
  if (c.editField && c.caretShown) p.caret = {p.x + bw + 1, p.y + bh / 10, caretW, bh - bh / 5};
  return p;
}

// Uses the same place as draw, so the two agree on the layout. The offset is not included.
SDL_Rect SdlText::reach(const DrawCommand& c) {
  const Placement p = place(c);
  SDL_Rect r{0, 0, 0, 0};
  auto add = [&r](const SDL_Rect& part) {
    // Parts without area are skipped, such as the default caret of a command that shows none.
    if (part.w > 0 && part.h > 0) SDL_UnionRect(&r, &part, &r);
  };
  if (p.block) {
    add({p.x, p.y, p.block->w, p.block->h});
    if (p.shadowOffset) add({p.x + p.shadowOffset, p.y + p.shadowOffset, p.block->w, p.block->h});
  }
  add(p.caret);
  if (p.clipped && !SDL_IntersectRect(&r, &p.clip, &r)) return {0, 0, 0, 0};
  return r;
}

void SdlText::draw(const DrawCommand& c, SDL_Point offset) {
  Placement p = place(c);
  // Moved after the layout, in whole pixels, so that it lands on the very pixels it would on the screen.
  p.x += offset.x;
  p.y += offset.y;
  p.clip.x += offset.x;
  p.clip.y += offset.y;
  p.caret.x += offset.x;
  p.caret.y += offset.y;
  if (p.clipped) SDL_RenderSetClipRect(renderer_, &p.clip);
  // The shadow is painted first so the text covers it, and it fades with the text: alpha 0.5 gives
  // 0.3.
  if (p.block && p.shadowOffset)
    drawBlock(*p.block, p.x + p.shadowOffset, p.y + p.shadowOffset, Color{0, 0, 0, 0.6f * c.color.a});
  if (p.block) drawBlock(*p.block, p.x, p.y, c.color);
  if (p.caret.w > 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a));
    SDL_RenderFillRect(renderer_, &p.caret);
  }
  // Clipping is renderer state, so it is switched off again or later drawing would stay confined
  // to this box.
  if (p.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}
