list(APPEND PLAYER_SOURCES
  player/stick.cpp
  player/stick_inventory.cpp
  player/stick_contacts.cpp
  player/stick_health.cpp
  player/cameraFollow.cpp
  player/JumpButton.cpp
)
