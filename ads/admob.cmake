list(APPEND ADS_SOURCES ads/admob.cpp)
