list(APPEND TEST_SOURCES
  tests/game/catalogue_test.cpp
  tests/game/display_clock_test.cpp
  tests/game/display_test.cpp
)
