list(APPEND TEST_SOURCES
  tests/world/spawner_test.cpp
  tests/world/trees_test.cpp
)
