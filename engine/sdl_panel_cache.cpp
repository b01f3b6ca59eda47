/*
 * Keeps one texture per panel, identified by its back's object and its area. For each run, `find`
 * returns a texture to copy, a texture to draw into, or nullptr when the caller must draw the
 * plain way. `endFrame` must follow each frame's calls: it drops the panels not asked for and
 * resets the `found` marks.
 */
#include "engine/sdl_panel_cache.hpp"

#include <algorithm>

#include "engine/log.hpp"

PanelCache::~PanelCache() { clear(); }

void PanelCache::clear() {
  for (Entry& e : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  stats_ = {};
}

SDL_Texture* PanelCache::find(SDL_Renderer* renderer, const DrawCommand* commands, size_t count, const SDL_Rect& area,
                              int atlasVersion, bool& fresh) {
  // The same back (its object) at the same place and size is the same panel, perhaps changed.
  const ObjectId back = commands[0].source;
  auto same = [&](const Entry& e) {
    return e.commands.front().source == back && e.area.x == area.x && e.area.y == area.y && e.area.w == area.w &&
           e.area.h == area.h;
  };
  auto it = std::find_if(entries_.begin(), entries_.end(), same);
  // A match needs the same atlas version as well, since equal commands may show other pixels on a
  // changed atlas.
  if (it != entries_.end() && !it->found && it->atlasVersion == atlasVersion && it->commands.size() == count &&
      std::equal(it->commands.begin(), it->commands.end(), commands)) {
    it->found = true;
    fresh = false;
    ++stats_.copied;
    return it->texture;
  }
  if (it == entries_.end()) {
    if (entries_.size() >= kept) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (!t) {
      Log::warn("VIDEO", std::string("cannot make a panel's texture: ") + SDL_GetError());
      return nullptr;
    }
    // Copying then replaces the pixels below instead of blending with them.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    it = entries_.insert(entries_.end(), Entry{{}, area, -1, t, false});
  } else if (it->found) {
    return nullptr;  // one back drawn twice in a frame: the second is drawn the plain way
  }
  // A changed run reuses the panel's texture, as the area and so the size are the same.
  it->commands.assign(commands, commands + count);
  it->atlasVersion = atlasVersion;
  it->found = true;
  fresh = true;
  ++stats_.drawn;
  return it->texture;
}

void PanelCache::endFrame() {
  for (Entry& e : entries_)
    if (!e.found && e.texture) {
      SDL_DestroyTexture(e.texture);
      e.texture = nullptr;
    }
  std::erase_if(entries_, [](const Entry& e) { return !e.texture; });
  // Without this reset, each surviving panel would look already drawn in the next frame and get
  // nullptr.
  for (Entry& e : entries_) e.found = false;
}
