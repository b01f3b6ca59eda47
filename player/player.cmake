list(APPEND PLAYER_SOURCES
  player/stick.cpp
  player/stick_inventory.cpp
  player/cameraFollow.cpp
  player/JumpButton.cpp
)
