list(APPEND MENUS_SOURCES menus/pauseButton.cpp menus/PauseMenuUI.cpp menus/pause_adverts.cpp menus/gameEndButton.cpp)
