list(APPEND TEST_SOURCES tests/content/art_test.cpp)
