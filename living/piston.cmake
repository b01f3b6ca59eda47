list(APPEND LIVING_SOURCES
  living/piston.cpp
)
