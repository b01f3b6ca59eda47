#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/sprite.hpp"

namespace {
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

/// Rounds the edges, not the size, so that neighbouring blocks share an edge without a seam.
bool snap(float x, float y, float w, float h, SDL_Rect& r) {
  if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h))) return false;
  if (std::fabs(x) > 1e8f || std::fabs(y) > 1e8f || w > 1e8f || h > 1e8f) return false;
  long x0 = std::lround(x), y0 = std::lround(y), x1 = std::lround(x + w), y1 = std::lround(y + h);
  r = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
  return r.w > 0 && r.h > 0;
}
bool snap(const DrawCommand& c, SDL_Rect& r) { return snap(c.x, c.y, c.w, c.h, r); }

/// The part of an unturned sprite's screen rectangle that its opaque pixels `part` (within the whole
/// picture `whole`) cover, mirrored as the sprite is; false when nothing of it is left on screen.
bool snapPart(const DrawCommand& c, const AtlasRect& whole, const AtlasRect& part, SDL_Rect& r) {
  const float sx = c.w / float(whole.w), sy = c.h / float(whole.h);
  const int left = c.flipX ? whole.x + whole.w - (part.x + part.w) : part.x - whole.x;
  const int top = c.flipY ? whole.y + whole.h - (part.y + part.h) : part.y - whole.y;
  return snap(c.x + float(left) * sx, c.y + float(top) * sy, float(part.w) * sx, float(part.h) * sy, r);
}
}  // namespace

void SdlBackend::uploadAtlas() {
  const SpriteSheet& sheet = SpriteSheet::global();
  if (sheet.version() == atlasVersion_) return;
  const Pixmap& a = sheet.atlas();
  // A picture put into the atlas's free room (one arriving during play) updates only its part of the
  // texture: making and filling the whole texture again would stall the frame.
  int textureW = 0, textureH = 0;
  std::optional<AtlasArea> changed = sheet.changedSince(atlasVersion_);
  if (atlas_ && changed && SDL_QueryTexture(atlas_, nullptr, nullptr, &textureW, &textureH) == 0 &&
      textureW == sheet.atlasWidth() && textureH == sheet.atlasHeight()) {
    const SDL_Rect area{changed->x, changed->y, changed->w, changed->h};
    if (!changed->empty() && !a.px.empty()) {
      SDL_UpdateTexture(atlas_, &area, &a.px[size_t(area.y) * size_t(a.w) + size_t(area.x)], a.w * 4);
    } else if (!changed->empty()) {  // the atlas's pixels were freed: the part is put together from its pictures
      const Pixmap part = sheet.areaPixels(*changed);
      SDL_UpdateTexture(atlas_, &area, part.px.data(), part.w * 4);
    }
    opaque_.changedOnly(atlasVersion_, sheet.version(), {area.x, area.y, area.w, area.h});
    atlasVersion_ = sheet.version();
    return;
  }
  atlasVersion_ = sheet.version();
  if (atlas_) SDL_DestroyTexture(atlas_);
  atlas_ = nullptr;
  // Freed by another backend (a second one opened, as tests do): put together from the pictures.
  const Pixmap whole = a.px.empty() ? sheet.atlasPixels() : Pixmap();
  const Pixmap& pixels = a.px.empty() ? whole : a;
  if (pixels.w <= 0 || pixels.h <= 0) return;
  atlas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.w, pixels.h);
  if (!atlas_) {
    Log::error("VIDEO", "cannot make the " + std::to_string(pixels.w) + "x" + std::to_string(pixels.h) +
                            " sprite atlas texture: " + SDL_GetError());
    return;
  }
  SDL_UpdateTexture(atlas_, nullptr, pixels.px.data(), pixels.w * 4);
  SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeNearest);
  // The renderer holds the atlas in memory of its own (a GPU's, or the software renderer's surface):
  // the copy here goes, its pictures' opaque parts measured first. The glows read their pictures'
  // pixels from the pictures themselves.
  std::vector<AtlasRect> pictures;
  for (int i = 0; i < sheet.count(); ++i) {
    const SpriteInfo& s = sheet.info(Sprite{i});
    pictures.push_back({s.atlasX, s.atlasY, s.pixels.w, s.pixels.h});
  }
  opaque_.measureAll(pixels, atlasVersion_, pictures);
  if (a.px.empty()) return;
  Log::info("VIDEO", "the " + std::to_string(a.w) + "x" + std::to_string(a.h) +
                         " sprite atlas is held by the renderer; its copy in memory is freed");
  SpriteSheet::global().releaseAtlasPixels();
}

namespace {
bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
long area(const SDL_Rect& r) { return long(r.w) * long(r.h); }
/// Whether `a` lies wholly within `b`.
bool within(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}
SDL_Rect clipped(const SDL_Rect& r, const SDL_Rect& screen) {
  SDL_Rect out{0, 0, 0, 0};
  if (!isEmpty(r) && !SDL_IntersectRect(&r, &screen, &out)) out = {0, 0, 0, 0};
  return out;
}
SDL_Rect moved(SDL_Rect r, SDL_Point by) { return {r.x + by.x, r.y + by.y, r.w, r.h}; }

// Covers smaller than this are not looked for: they hide little, and each costs a test per command.
constexpr long kSmallestCover = 64 * 64;
constexpr size_t kCoversKept = 8;
// A panel is drawn from a texture when its back is at least this large and holds this many commands.
constexpr long kSmallestPanel = 96 * 96;
constexpr size_t kFewestPanelCommands = 6;
// See-through fills this large are blended straight into the headless surface.
constexpr long kSmallestDirectFill = 64 * 64;
}  // namespace

SdlBackend::Placed SdlBackend::place(const DrawCommand& c, const SDL_Rect& screen) {
  Placed p;
  switch (c.kind) {
    case DrawCommand::Kind::Sprite: {
      SDL_Rect dst;
      if (!atlas_ || c.color.a <= 0 || !snap(c, dst)) return p;
      // Off-screen ones cost nothing to skip (a rotated one is kept: its corners may swing in).
      if (c.angle == 0 && !SDL_HasIntersection(&dst, &screen)) return p;
      SDL_Rect src{c.srcX, c.srcY, c.srcW, c.srcH};
      // An unturned picture is drawn from its opaque part only: its clear margins would cost the
      // software blitter as much as its pixels and change nothing. A part wholly opaque, drawn at
      // full alpha, is copied: blending it gives the same pixels at several times the cost.
      if (c.angle == 0 && !c.additive) {
        const AtlasRect whole{src.x, src.y, src.w, src.h};
        const OpaquePart found = opaque_.of(SpriteSheet::global().atlas(), atlasVersion_, whole);
        const AtlasRect& part = found.rect;
        if (part.empty()) return p;
        if (part.w != whole.w || part.h != whole.h) {
          if (!snapPart(c, whole, part, dst)) return p;
          src = {part.x, part.y, part.w, part.h};
        }
        p.copyOnly = found.solid && channel(c.color.a) == 255 && !c.flipX && !c.flipY;
      }
      p.dst = dst;
      p.src = src;
      p.reach = c.angle == 0 ? clipped(dst, screen) : screen;
      p.covers = p.copyOnly;
      return p;
    }
    case DrawCommand::Kind::Rect: {
      if (c.color.a <= 0 || !snap(c, p.dst)) return p;
      p.reach = clipped(p.dst, screen);
      p.covers = channel(c.color.a) == 255;
      return p;
    }
    case DrawCommand::Kind::Text:
      p.reach = clipped(text_->reach(c), screen);
      return p;
  }
  return p;
}

void SdlBackend::hideCovered() {
  covers_.clear();
  for (size_t k = placed_.size(); k-- > 0;) {
    Placed& p = placed_[k];
    if (isEmpty(p.reach)) continue;
    for (const SDL_Rect& cover : covers_)
      if (within(p.reach, cover)) {
        p.hidden = true;
        break;
      }
    if (p.hidden || !p.covers || area(p.reach) < kSmallestCover) continue;
    if (covers_.size() < kCoversKept) {
      covers_.push_back(p.reach);
      continue;
    }
    auto smallest = std::min_element(covers_.begin(), covers_.end(),
                                      [](const SDL_Rect& a, const SDL_Rect& b) { return area(a) < area(b); });
    if (area(p.reach) > area(*smallest)) *smallest = p.reach;
  }
}

size_t SdlBackend::panelEnd(const DrawList& list, size_t first) const {
  const Placed& back = placed_[first];
  if (list.commands[first].layer != DrawLayer::Ui || !back.covers || back.hidden || area(back.reach) < kSmallestPanel)
    return first;
  size_t end = first + 1;
  for (; end < placed_.size(); ++end) {
    const DrawCommand& c = list.commands[end];
    const SDL_Rect& reach = placed_[end].reach;
    if (c.layer != DrawLayer::Ui || c.additive || !(isEmpty(reach) || within(reach, back.reach))) break;
  }
  return end - first >= kFewestPanelCommands ? end : first;
}

void SdlBackend::drawPanel(const DrawList& list, size_t first, size_t end) {
  const SDL_Rect area = placed_[first].reach;
  bool fresh = false;
  SDL_Texture* texture = panels_.find(renderer_, &list.commands[first], end - first, area, atlasVersion_, fresh);
  if (!texture) {
    for (size_t k = first; k < end; ++k)
      if (!placed_[k].hidden) drawPlaced(list.commands[k], placed_[k], {0, 0});
    return;
  }
  if (fresh) {
    // Every command of the panel goes in, covered or not: the texture may serve a frame where nothing covers it.
    SDL_SetRenderTarget(renderer_, texture);
    for (size_t k = first; k < end; ++k) drawPlaced(list.commands[k], placed_[k], {-area.x, -area.y});
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  flushed_ = false;
  SDL_RenderCopy(renderer_, texture, nullptr, &area);
}

void SdlBackend::drawPlaced(const DrawCommand& c, const Placed& p, SDL_Point offset) {
  const bool onSurface = offset.x == 0 && offset.y == 0 && surface_ && !SDL_MUSTLOCK(surface_) &&
                         SDL_GetRenderTarget(renderer_) == nullptr;
  switch (c.kind) {
    case DrawCommand::Kind::Sprite: {
      if (isEmpty(p.reach)) break;
      const SDL_Rect dst = moved(p.dst, offset);
      if (c.additive && directGlows && onSurface && c.angle == 0 && !c.flipX && !c.flipY) {
        if (!flushed_) SDL_RenderFlush(renderer_);  // what lies below is in the surface first
        flushed_ = true;
        const Uint8 mod[4] = {channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
        glows_.add(*surface_, SpriteSheet::global(), atlasVersion_, p.src, dst, mod);
        break;
      }
      flushed_ = false;
      SDL_SetTextureColorMod(atlas_, channel(c.color.r), channel(c.color.g), channel(c.color.b));
      SDL_SetTextureAlphaMod(atlas_, channel(c.color.a));
      if (c.additive) SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_ADD);
      if (p.copyOnly) SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_NONE);
      if (c.angle == 0 && !c.flipX && !c.flipY) {
        SDL_RenderCopy(renderer_, atlas_, &p.src, &dst);
      } else {
        int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_Point centre{int(std::lround(c.centre.x)), int(std::lround(c.centre.y))};
        SDL_RenderCopyEx(renderer_, atlas_, &p.src, &dst, double(c.angle), &centre, SDL_RendererFlip(flip));
      }
      if (c.additive || p.copyOnly) SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
      break;
    }
    case DrawCommand::Kind::Rect: {
      if (isEmpty(p.dst)) break;
      const SDL_Rect dst = moved(p.dst, offset);
      const std::array<Uint8, 4> rgba{channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
      if (rgba[3] < 255 && shortcuts && onSurface && area(p.reach) >= kSmallestDirectFill) {
        if (!flushed_) SDL_RenderFlush(renderer_);
        flushed_ = true;
        fills_.blend(*surface_, dst, rgba);
        break;
      }
      flushed_ = false;
      SDL_SetRenderDrawColor(renderer_, rgba[0], rgba[1], rgba[2], rgba[3]);
      // An opaque fill needs no blending, and a software renderer fills many times faster without.
      if (rgba[3] == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, &dst);
      if (rgba[3] == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      break;
    }
    case DrawCommand::Kind::Text:
      flushed_ = false;
      text_->draw(c, offset);
      break;
  }
}

void SdlBackend::draw(const DrawList& list) {
  surfaceHoldsLast_ = false;
  uploadAtlas();
  SDL_SetRenderDrawColor(renderer_, channel(list.clear.r), channel(list.clear.g), channel(list.clear.b), 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect screen{0, 0, w_, h_};
  placed_.clear();
  for (const DrawCommand& c : list.commands) placed_.push_back(place(c, screen));
  if (shortcuts) hideCovered();
  // Panels come from textures where the software renderer draws: a GPU's blending costs next to nothing.
  SDL_RendererInfo info;
  const bool panelsCached = shortcuts && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  flushed_ = false;  // nothing queued in SDL since the last flush
  for (size_t k = 0; k < placed_.size();) {
    if (size_t end = panelsCached ? panelEnd(list, k) : k; end > k) {
      drawPanel(list, k, end);
      k = end;
      continue;
    }
    if (!placed_[k].hidden) drawPlaced(list.commands[k], placed_[k], {0, 0});
    ++k;
  }
  if (panelsCached) panels_.endFrame();
}

void SdlBackend::render(Scene& scene) {
  refreshSize();
  DrawList list = buildDrawList(scene, w_, h_);
  // The headless surface keeps the last frame: a frame of the very same list (a paused game, a still
  // menu) is that frame again, pixel for pixel, and needs no drawing. A window's buffer is not kept.
  const bool unchanged = headless_ && surfaceHoldsLast_ && w_ == lastW_ && h_ == lastH_ &&
                         directGlows == lastDirectGlows_ && shortcuts == lastShortcuts_ && SpriteSheet::global().version() == atlasVersion_ &&
                         list == last_;
  if (!unchanged) draw(list);
  SDL_RenderPresent(renderer_);
  last_ = std::move(list);
  surfaceHoldsLast_ = headless_;
  lastW_ = w_;
  lastH_ = h_;
  lastDirectGlows_ = directGlows;
  lastShortcuts_ = shortcuts;
}
