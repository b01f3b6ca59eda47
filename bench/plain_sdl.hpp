/*
 * Replays a draw list into an off-screen 1280 x 720 surface and times it. The constructor copies
 * the sprite atlas into one texture, and draw never refreshes it, so later atlas changes do not
 * show. Commands run in list order, later ones over earlier, and kinds other than Sprite and Rect
 * are skipped.
 */
#pragma once
// The benchmarks' plain way of drawing: a draw list straight through SDL's software renderer.
#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/draw_list.hpp"
#include "engine/sprite.hpp"

namespace bench_support {

/// The plain way of drawing a draw list: every picture and fill straight through SDL's software
/// renderer, each blended whole.
struct PlainSdl {
  static constexpr int kScreenW = 1280, kScreenH = 720;
  // Members initialise in declaration order, so the surface must stay above the renderer that is
  // created from it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* atlas = nullptr;

  PlainSdl() {
    const Pixmap a = SpriteSheet::global().atlasPixels();
    atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, a.w, a.h);
    SDL_UpdateTexture(atlas, nullptr, a.px.data(), a.w * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  // A copy would destroy the same SDL handles twice.
  PlainSdl(const PlainSdl&) = delete;
  PlainSdl& operator=(const PlainSdl&) = delete;
  ~PlainSdl() {
    // Reverse order of creation: the texture belongs to the renderer, which draws into the
    // surface.
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Adding 0.5 rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255.
  static Uint8 channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }
  /// Draws the list and presents it; returns the milliseconds it took.
  double draw(const DrawList& list) {
    auto t = std::chrono::steady_clock::now();
    SDL_SetRenderDrawColor(renderer, channel(list.clear.r), channel(list.clear.g), channel(list.clear.b), 255);
    SDL_RenderClear(renderer);
    for (const DrawCommand& c : list.commands) {
      // The casts drop fractions, so 10.9 lands on pixel 10.
      SDL_Rect dst{int(c.x), int(c.y), int(c.w), int(c.h)};
      if (c.kind == DrawCommand::Kind::Sprite) {
        SDL_Rect src{c.srcX, c.srcY, c.srcW, c.srcH};
        // Tint, alpha and blend mode stay on the shared texture, so each sprite sets all three
        // again.
        SDL_SetTextureColorMod(atlas, channel(c.color.r), channel(c.color.g), channel(c.color.b));
        SDL_SetTextureAlphaMod(atlas, channel(c.color.a));
        SDL_SetTextureBlendMode(atlas, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_Point centre{int(c.centre.x), int(c.centre.y)};
        SDL_RenderCopyEx(renderer, atlas, &src, &dst, double(c.angle), &centre, SDL_RendererFlip(flip));
      } else if (c.kind == DrawCommand::Kind::Rect) {
        SDL_SetRenderDrawColor(renderer, channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a));
        SDL_RenderFillRect(renderer, &dst);
      }
    }
    // SDL may queue draws until present, so the clock is read after it.
    SDL_RenderPresent(renderer);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
  }
};

}  // namespace bench_support
