list(APPEND TEST_SOURCES tests/support/json.cpp)
