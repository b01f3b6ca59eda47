list(APPEND INVENTORY_SOURCES inventory/inventoryUI.cpp)
