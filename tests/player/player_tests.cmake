list(APPEND TEST_SOURCES
  tests/player/stick_movement_test.cpp
  tests/player/stick_inventory_test.cpp
  tests/player/camera_follow_test.cpp
  tests/player/characters_test.cpp
  tests/player/staza1_player_test.cpp
)
