// Decoding downloaded pictures with SDL_image, PNG only.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "engine/web.hpp"

namespace {
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads four bytes, highest first: 0, 0, 1, 0 gives 256. The cast to uint8_t keeps bytes from 128
// up from being sign-extended. The caller must make sure that at + 3 lies inside the string.
uint32_t bigEndian32(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
         uint32_t(uint8_t(b[at + 3]));
}
}  // namespace

bool decodePng(const std::string& bytes, int maxSide, Pixmap& out, std::string& error) {
  // The signature, then the header chunk: length, "IHDR", width, height.
  if (bytes.size() < 33 || std::memcmp(bytes.data(), kPngSignature, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    error = "not a PNG picture";
    return false;
  }
  // The width follows 8 bytes of signature, 4 of length and 4 of type, hence offset 16.
  uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
  // Checked from the header alone, so an oversized picture is refused before memory is spent on
  // decoding it.
  if (w == 0 || h == 0 || w > uint32_t(maxSide) || h > uint32_t(maxSide)) {
    error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is beyond " +
            std::to_string(maxSide) + "x" + std::to_string(maxSide);
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* decoded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  // The loader leaves the stream open, so it is closed here whether or not decoding worked.
  if (rw) SDL_RWclose(rw);
  if (!decoded) {
    error = std::string("the PNG picture does not decode: ") + IMG_GetError();
    return false;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!argb) {
    error = std::string("the PNG picture does not convert: ") + SDL_GetError();
    return false;
  }
  // Rows are copied one by one, because the surface's pitch may be wider than its pixels.
  out = Pixmap(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&out.px[size_t(y) * size_t(argb->w)], static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch,
                size_t(argb->w) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

// SDL frees its per-thread data only for threads it started itself.
void endDecodingThread() { SDL_TLSCleanup(); }
