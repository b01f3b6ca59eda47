# The browser build's libraries: those that scripts/web_libs.sh built with Emscripten from Debian's
# sources, found in its prefix (BLOCKSTRIP_WEB_PREFIX), under the names the desktop build links.
if(NOT BLOCKSTRIP_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DBLOCKSTRIP_WEB_PREFIX=<prefix of scripts/web_libs.sh>; build it with ./play --web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${BLOCKSTRIP_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${BLOCKSTRIP_WEB_PREFIX})

# Only the prefix: Emscripten's own folder holds a package file of its SDL2 port, which it would download.
set(web_packages CONFIG PATHS ${BLOCKSTRIP_WEB_PREFIX}/lib/cmake NO_DEFAULT_PATH)
find_package(SDL2 REQUIRED ${web_packages})
# SDL2_image decodes PNG with its own decoder (stb_image), yet its package file asks for libpng whenever
# PNG is on: an empty stand-in answers it.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED ${web_packages})
find_package(SDL2_ttf REQUIRED ${web_packages})
find_package(SDL2_mixer REQUIRED ${web_packages})
find_package(box2d REQUIRED ${web_packages})
find_package(SQLite3 REQUIRED)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# A page runs on one thread: the engine's locks compile to nothing, and no shared memory is asked for
# (which would need the server's cross-origin isolation headers).
add_library(Threads::Threads INTERFACE IMPORTED)
# Debian's nlohmann-json headers, through a folder that holds nothing else of /usr/include.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${BLOCKSTRIP_WEB_PREFIX}/include)

# No exception is caught in the browser (Emscripten's default): the game catches none of its own, and the
# store's only rolls back before passing one on, which ends the program either way; catching would make
# every call of the game dearer. The compiler's coroutines are those of its experimental namespace.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# C++20's <coroutine> over the C++ library's experimental one (see the header).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
