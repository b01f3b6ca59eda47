list(APPEND TEST_SOURCES
  tests/living/chest_sign_test.cpp
)
