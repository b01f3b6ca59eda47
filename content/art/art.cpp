/*
 * Fills the caller's sheet by passing it through one painter per group of art, and lists a sheet's
 * names by index.
 */
#include "content/art/art.hpp"

#include "content/art/art_parts.hpp"

void drawGameArt(SpriteSheet& sheet) {
  art::addTerrainTiles(sheet);
  art::addMaterialTiles(sheet);
  art::addFurnitureTiles(sheet);
  art::addPlantTiles(sheet);
  art::addItemIcons(sheet);  // after the tiles: block items reuse them
  art::addFigures(sheet);
  art::addAnimals(sheet);
  art::addSkyAndEffects(sheet);
  art::addUiArt(sheet);
}

std::vector<std::string> spriteNames(const SpriteSheet& sheet) {
  std::vector<std::string> names;
  names.reserve(size_t(sheet.count()));
  // Handles are taken to run without gaps from 0: a count of 3 reads sprites 0, 1 and 2.
  for (int i = 0; i < sheet.count(); ++i) names.push_back(sheet.info(Sprite{i}).name);
  return names;
}
