list(APPEND TEST_SOURCES
  tests/player/contacts_test.cpp
  tests/player/damage_test.cpp
  tests/player/death_test.cpp
)
