list(APPEND APP_SOURCES app/main.cpp app/options.cpp app/script.cpp)
