/*
 * Blends a see-through colour over a rectangle of a 32-bit surface by table lookup. A colour's
 * table comes from SDL's software renderer blending it over each possible channel value, so the
 * lookups repeat SDL's own rounding. Tables are kept between fills and reused by colour.
 */
#include "engine/sdl_fills.hpp"

#include <algorithm>

const SoftwareFills::Table& SoftwareFills::tableFor(const std::array<Uint8, 4>& rgba) {
  ++uses_;
  for (Table& t : tables_)
    if (t.rgba == rgba) {
      t.used = uses_;
      return t;
    }
  // With `kept` tables held, the one unused for longest is overwritten.
  Table* t = tables_.size() < kept ? &tables_.emplace_back()
                                   : &*std::min_element(tables_.begin(), tables_.end(),
                                                        [](const Table& a, const Table& b) { return a.used < b.used; });
  t->rgba = rgba;
  t->used = uses_;
  // One row holding every value in all four channels, filled by SDL itself.
  SDL_Surface* row = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = row ? SDL_CreateSoftwareRenderer(row) : nullptr;
  for (auto& c : t->channel) c.fill(0);
  if (r) {
    auto* px = static_cast<uint32_t*>(row->pixels);
    // Puts v in all four bytes: 0x80 becomes 0x80808080.
    for (uint32_t v = 0; v < 256; ++v) px[v] = v * 0x01010101u;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, rgba[0], rgba[1], rgba[2], rgba[3]);
    SDL_RenderFillRect(r, nullptr);
    // SDL may queue the fill, and the pixels are read directly below.
    SDL_RenderFlush(r);
    // Each result keeps its bit position, so `blend` can OR four entries without shifting.
    for (int c = 0; c < 4; ++c)
      for (uint32_t v = 0; v < 256; ++v) t->channel[size_t(c)][v] = px[v] & (0xFFu << (8 * c));
    SDL_DestroyRenderer(r);
  }
  if (row) SDL_FreeSurface(row);
  return *t;
}

void SoftwareFills::blend(SDL_Surface& target, const SDL_Rect& area, const std::array<Uint8, 4>& rgba) {
  if (target.format->BytesPerPixel != 4) return;
  const SDL_Rect whole{0, 0, target.w, target.h};
  SDL_Rect r;
  if (!SDL_IntersectRect(&area, &whole, &r)) return;
  const Table& t = tableFor(rgba);
  const auto &c0 = t.channel[0], &c1 = t.channel[1], &c2 = t.channel[2], &c3 = t.channel[3];
  for (int y = r.y; y < r.y + r.h; ++y) {
    // The pitch counts bytes, so the row offset is added before the cast.
    auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) + size_t(y) * size_t(target.pitch)) + r.x;
    for (int x = 0; x < r.w; ++x) {
      const uint32_t v = p[x];
      p[x] = c0[v & 255] | c1[(v >> 8) & 255] | c2[(v >> 16) & 255] | c3[v >> 24];
    }
  }
}
