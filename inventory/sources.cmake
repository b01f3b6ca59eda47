set(INVENTORY_SOURCES)
include_parts(inventory)
