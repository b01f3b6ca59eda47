set(MENUS_SOURCES)
include_parts(menus)
