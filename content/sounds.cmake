list(APPEND CONTENT_SOURCES content/sounds.cpp)
