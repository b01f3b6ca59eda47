list(APPEND TEST_SOURCES
  tests/game/building_test.cpp
  tests/game/mining_test.cpp
  tests/game/touch_routing_test.cpp
  tests/game/staza1_mining_test.cpp
)
