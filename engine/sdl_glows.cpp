/*
 * Draws a glow by preparing its finished pixels once and then adding them to the target surface.
 * `add` asks `sumFor` for the sum of one picture, size and tint, clips it to the target, and
 * passes each row's lit stretch to `addSaturating`. The position on the target is not part of the
 * key, so a glow that only moves reuses its sum. The reference from `sumFor` holds only until its
 * next call, which may overwrite that slot or move the vector.
 */
#include "engine/sdl_glows.hpp"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
/// Adds `n` pixels of `from` onto `to`, each channel saturating at 255.
void addSaturating(uint32_t* to, const uint32_t* from, int n) {
  // Carries over from the four-pixel loop to the single-pixel one, which does the 0 to 3 pixels
  // left, or the whole row without SSE2.
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_adds_epu8(d, a));
  }
#endif
  for (; i < n; ++i) {
    uint32_t d = to[i], a = from[i], out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      // Each channel is summed apart, since 200 + 100 = 300 would otherwise carry into the next
      // channel; it is capped at 255.
      uint32_t c = ((d >> shift) & 255) + ((a >> shift) & 255);
      out |= std::min(c, 255u) << shift;
    }
    to[i] = out;
  }
}
}  // namespace

const SoftwareGlows::Sum& SoftwareGlows::sumFor(const Key& key, const SpriteSheet& sheet) {
  ++uses_;
  for (Sum& s : sums_)
    if (s.key == key) {
      s.used = uses_;
      return s;
    }
  Sum* sum = nullptr;
  if (sums_.size() < kept) {
    sum = &sums_.emplace_back();
  } else {
    // With the slots full, the sum with the oldest use count is overwritten.
    sum = &*std::min_element(sums_.begin(), sums_.end(), [](const Sum& a, const Sum& b) { return a.used < b.used; });
  }
  sum->key = key;
  sum->used = uses_;
  sum->px.assign(size_t(key.dstW) * size_t(key.dstH), 0);
  sum->lit.assign(size_t(key.dstH), {0, 0});
  // The picture's own pixels: the atlas's copy is freed once the renderer holds it.
  const Pixmap picture = sheet.areaPixels({key.srcX, key.srcY, key.srcW, key.srcH});
  // SDL's stretch: 16.16 fixed-point steps, each sample taken at the middle of its step.
  const uint32_t stepX = uint32_t(key.srcW << 16) / uint32_t(key.dstW);
  const uint32_t stepY = uint32_t(key.srcH << 16) / uint32_t(key.dstH);
  // For 32 source rows over 128, the step is 16384 (a quarter), so rows 0 to 3 sample source row
  // 0.
  uint32_t posY = stepY / 2;
  for (int y = 0; y < key.dstH; ++y, posY += stepY) {
    int sy = int(posY >> 16);
    uint32_t* row = sum->px.data() + size_t(y) * size_t(key.dstW);
    int first = key.dstW, last = 0;
    uint32_t posX = stepX / 2;
    for (int x = 0; x < key.dstW; ++x, posX += stepX) {
      uint32_t p = picture.at(int(posX >> 16), sy);
      uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255, a = p >> 24;
      // SDL's modulation, then its premultiplication for an added picture.
      r = r * key.r / 255;
      g = g * key.g / 255;
      b = b * key.b / 255;
      a = a * key.a / 255;
      if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
      }
      row[x] = (r << 16) | (g << 8) | b;
      if (row[x]) {
        first = std::min(first, x);
        last = x + 1;
      }
    }
    // An unlit row still has `first` at the full width and `last` at 0; it is stored as an empty
    // stretch.
    sum->lit[size_t(y)] = first < last ? std::pair{first, last} : std::pair{0, 0};
  }
  return *sum;
}

void SoftwareGlows::add(SDL_Surface& target, const SpriteSheet& sheet, int atlasVersion, const SDL_Rect& src,
                        const SDL_Rect& dst, const Uint8 mod[4]) {
  // The stretch divides by the target's sides, so empty sizes must stop here.
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0 || target.format->BytesPerPixel != 4) return;
  const Sum& sum = sumFor({src.x, src.y, src.w, src.h, dst.w, dst.h, mod[0], mod[1], mod[2], mod[3], atlasVersion},
                          sheet);
  // With dst.y = -10 and dst.h = 50 on a tall enough target, rows 10 to 49 are drawn.
  int y0 = std::max(0, -dst.y), y1 = std::min(dst.h, target.h - dst.y);
  for (int y = y0; y < y1; ++y) {
    auto [first, last] = sum.lit[size_t(y)];
    first = std::max(first, -dst.x);
    last = std::min(last, target.w - dst.x);
    if (first >= last) continue;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) + size_t(dst.y + y) * size_t(target.pitch));
    addSaturating(row + dst.x + first, sum.px.data() + size_t(y) * size_t(dst.w) + first, last - first);
  }
}
