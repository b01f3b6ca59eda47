list(APPEND CONTENT_SOURCES
  content/game_assets.cpp
  content/templates.cpp
  content/templates_creatures.cpp
)
