list(APPEND TEST_SOURCES tests/engine/physics_test.cpp tests/engine/physics_contacts_test.cpp)
