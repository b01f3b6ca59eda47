list(APPEND TEST_SOURCES tests/support/harness.cpp)
