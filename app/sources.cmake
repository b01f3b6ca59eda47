set(APP_SOURCES)
include_parts(app)
