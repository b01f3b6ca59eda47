set(LIVING_SOURCES)
include_parts(living)
