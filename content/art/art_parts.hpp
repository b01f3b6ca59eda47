#pragma once
// The art is drawn by one file per family of pictures; drawGameArt() calls them in this order
// (item icons last, since block items reuse the finished tiles).
#include <string>

#include "content/art/paint.hpp"
#include "engine/sprite.hpp"

namespace art {

constexpr float kTilePixelsPerUnit = 10.0f;  // 16 px = one 1.6 u cell
constexpr float kIconPixelsPerUnit = 22.0f;  // 16 px ≈ 0.73 u item drop
constexpr int kTile = 16;

inline void addTile(SpriteSheet& sheet, const std::string& name, Pixmap p) {
  sheet.add("block/" + name, std::move(p), kTilePixelsPerUnit);
}

/// Shared textures (material_tiles.cpp), reused by furniture, stairs and fences.
Pixmap plankTile(const Ramp& wood, int seed);  // four horizontal planks
Pixmap cobbleTile(int seed);                   // rounded stones in dark mortar
Pixmap stoneBrickTile();                       // smooth stone bricks
/// Oak planks' ramp and a darker wood for the second door and furniture trims.
inline Ramp oakWood() { return {rgba(118, 86, 50), rgba(176, 140, 88), rgba(200, 166, 108), rgba(220, 190, 134)}; }
inline Ramp darkWood() { return {rgba(66, 44, 26), rgba(104, 72, 42), rgba(128, 92, 56), rgba(150, 112, 70)}; }

void addTerrainTiles(SpriteSheet& sheet);    // ground, ores, liquids
void addMaterialTiles(SpriteSheet& sheet);   // crafted full blocks
void addFurnitureTiles(SpriteSheet& sheet);  // furniture, doors, fences, devices
void addPlantTiles(SpriteSheet& sheet);      // trunks, leaves, saplings, crops
void addItemIcons(SpriteSheet& sheet);
void addFigures(SpriteSheet& sheet);         // stick figures, swords, zombie
void addAnimals(SpriteSheet& sheet);
void addSkyAndEffects(SpriteSheet& sheet);
void addUiArt(SpriteSheet& sheet);

}  // namespace art
