set(CONTENT_SOURCES)
include_parts(content)
include_parts(content/art)
