list(APPEND CONTENT_SOURCES
  content/art/art.cpp
  content/art/paint.cpp
  content/art/terrain_tiles.cpp
  content/art/material_tiles.cpp
  content/art/furniture_tiles.cpp
  content/art/plant_tiles.cpp
  content/art/item_icons.cpp
  content/art/figures.cpp
  content/art/animals.cpp
  content/art/sky_effects.cpp
  content/art/ui_art.cpp
  content/art/gallery.cpp)
