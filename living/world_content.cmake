list(APPEND LIVING_SOURCES
  living/EndAnimation.cpp
  living/zombie.cpp
)
