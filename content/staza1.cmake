list(APPEND CONTENT_SOURCES
  content/ui_kit.cpp
  content/staza1.cpp
  content/staza1_hud.cpp
  content/staza1_panels.cpp
)
