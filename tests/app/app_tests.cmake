# The program's own parts are compiled into the tests too (the executable is not a library).
list(APPEND TEST_SOURCES
  tests/app/script_test.cpp
  tests/app/options_test.cpp
  tests/app/dump_test.cpp
  tests/app/end_to_end_test.cpp
  app/script.cpp
  app/options.cpp)
