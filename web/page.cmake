# Lays out the page beside the built game (cmake -P, from web/CMakeLists.txt): the page's files, the
# icons, and the service worker stamped with the build's digest, so that a new build replaces the copy
# a phone keeps for offline play.
set(files index.html page.js manifest.webmanifest)
foreach(f ${files})
  configure_file(${SOURCE}/${f} ${PAGE}/${f} COPYONLY)
endforeach()
file(MAKE_DIRECTORY ${PAGE}/icons)
foreach(size 192 512)
  configure_file(${ICONS}/icon-${size}.png ${PAGE}/icons/icon-${size}.png COPYONLY)
endforeach()
set(digest "")
foreach(f blockstrip.js blockstrip.wasm blockstrip.data ${files})
  file(SHA256 ${PAGE}/${f} one)
  string(APPEND digest ${one})
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING ${digest} 0 16 BLOCKSTRIP_BUILD)
configure_file(${SOURCE}/sw.js ${PAGE}/sw.js @ONLY)
