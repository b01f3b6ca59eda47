list(APPEND TEST_SOURCES tests/content/sounds_test.cpp)
