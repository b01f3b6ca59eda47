list(APPEND LIVING_SOURCES
  living/chest.cpp
  living/sign.cpp
)
