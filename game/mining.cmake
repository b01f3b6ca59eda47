list(APPEND GAME_SOURCES
  game/building_common.cpp
  game/building.cpp
  game/mining.cpp
  game/mining_drops.cpp
)
