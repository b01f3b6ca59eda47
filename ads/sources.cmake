set(ADS_SOURCES)
include_parts(ads)
