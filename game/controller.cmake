list(APPEND GAME_SOURCES
  game/catalogue.cpp
  game/display.cpp
  game/touch_building.cpp
)
