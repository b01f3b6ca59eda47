list(APPEND TEST_SOURCES
  tests/content/templates_test.cpp
  tests/content/staza1_test.cpp
)
