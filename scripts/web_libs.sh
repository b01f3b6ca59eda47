#!/usr/bin/env bash
# Builds the libraries of the browser build with Emscripten: SDL2, SDL2_image (its own PNG decoder), FreeType,
# SDL2_ttf, SDL2_mixer (WAV only), Box2D and SQLite, each from the Debian source package of exactly the version
# that the desktop build links (dpkg-query). The sources are fetched with `apt-get source` through a source list
# of our own, made from the machine's own package sources, with lists and caches of our own: the machine's apt
# configuration is read, never changed. Sources and builds live in a cache folder outside the checkout, keyed by
# the versions, so a second build reuses them:
#   ${BLOCKSTRIP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/blockstrip-web}/
#     src/<package>_<version>/     the unpacked Debian source (patches applied)
#     <key>/prefix/                the built libraries, headers and CMake package files
# Sourced by scripts/web.sh, which calls web_libs_prefix; run alone it builds and prints the prefix.
set -euo pipefail

web_cache_root() { echo "${BLOCKSTRIP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/blockstrip-web}"; }

# The desktop packages whose sources the browser build compiles (their source package and version are read
# from the installed desktop packages, so both builds use the same code).
WEB_LIB_DEV_PACKAGES=(libsdl2-dev libsdl2-image-dev libfreetype-dev libsdl2-ttf-dev libsdl2-mixer-dev
                      libbox2d-dev libsqlite3-dev)

# "source=version" of each library, one a line, in build order.
web_lib_versions() {
  local p
  for p in "${WEB_LIB_DEV_PACKAGES[@]}"; do
    dpkg-query -W -f='${source:Package}=${source:Version}\n' "$p"
  done
}

# Emscripten's own version and this script's text join the versions: a change of either builds anew.
web_libs_key() {
  {
    web_lib_versions
    emcc --version 2>/dev/null | head -n 1
    cat "${BASH_SOURCE[0]}"
  } | sha256sum | cut -c1-16
}

# One-line deb-src entries for every deb entry of the machine's package sources (both formats).
web_source_list() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uris != "" && suites != "") {
          opt = (signed != "") ? "[signed-by=" signed "] " : ""
          nu = split(uris, U, " "); ns = split(suites, S, " ")
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print "deb-src " opt U[i] " " S[j] " " comps
        }
        types = uris = suites = comps = signed = ""; off = 0
      }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      {
        key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, ""); val = $0
        if (key == "types") types = val; else if (key == "uris") uris = val
        else if (key == "suites") suites = val; else if (key == "components") comps = val
        else if (key == "signed-by") signed = val
        else if (key == "enabled" && tolower(val) == "no") off = 1
        if (off) types = ""
      }
      END { flush() }' "$f"
  done
}

# Fetches and unpacks the Debian source of "source=version" into the cache, once.
web_fetch_source() {
  local spec=$1 root; root=$(web_cache_root)
  local pkg=${spec%%=*} ver=${spec#*=}
  local dir="$root/src/${pkg}_${ver}"
  [ -f "$dir/.complete" ] && { echo "$dir"; return 0; }
  local apt="$root/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  if [ ! -f "$apt/.updated" ] || ! apt-cache "${opts[@]}" showsrc "$pkg" 2>/dev/null | grep -qx "Version: $ver"; then
    web_source_list > "$apt/sources.list"
    echo "Reading the package sources' source lists (own lists in $apt)" >&2
    apt-get "${opts[@]}" -q update >&2 || echo "Some source lists did not download; trying with what came" >&2
    touch "$apt/.updated"
  fi
  local tmp; tmp=$(mktemp -d "$root/src/.fetch.XXXXXX")
  echo "Fetching the Debian source of $pkg $ver" >&2
  if ! (cd "$tmp" && apt-get "${opts[@]}" -q source --download-only "$pkg=$ver" >&2); then
    rm -rf "$tmp"
    echo "The Debian source of $pkg $ver could not be fetched: the browser build needs the same version as" \
         "the desktop one (dpkg-query -W)." >&2
    return 1
  fi
  (cd "$tmp" && dpkg-source --no-check -x ./*.dsc unpacked >&2)
  rm -rf "$dir"
  mv "$tmp/unpacked" "$dir"
  rm -rf "$tmp"
  touch "$dir/.complete"
  echo "$dir"
}

# Configures, builds and installs one CMake project with Emscripten into the prefix.
web_cmake_install() {
  local name=$1 srcdir=$2 prefix=$3; shift 3
  local build="$prefix/../build/$name"
  rm -rf "$build"; mkdir -p "$build"
  echo "Building $name with Emscripten" >&2
  emcmake cmake -S "$srcdir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2" "$@" >"$build.log" 2>&1 \
    || { tail -n 40 "$build.log" >&2; return 1; }
  cmake --build "$build" -j"$(nproc)" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; return 1; }
}

# SQLite's Debian source is the whole tree: its amalgamation is made with the host's tools (tclsh), then
# compiled with Emscripten as the desktop library is, with the options the game relies on.
web_build_sqlite() {
  local srcdir=$1 prefix=$2
  local build="$prefix/../build/sqlite"
  rm -rf "$build"; mkdir -p "$build"
  echo "Building sqlite with Emscripten" >&2
  if [ -f "$srcdir/sqlite3.c" ]; then
    cp "$srcdir/sqlite3.c" "$srcdir/sqlite3.h" "$build/"
  else
    (cd "$build" && "$srcdir/configure" --disable-tcl >"$build/amalgamation.log" 2>&1 \
      && make sqlite3.c >>"$build/amalgamation.log" 2>&1) || { tail -n 40 "$build/amalgamation.log" >&2; return 1; }
  fi
  (cd "$build" && emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
      -DSQLITE_ENABLE_FTS3=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    && emar rcs libsqlite3.a sqlite3.o) >"$build/build.log" 2>&1 || { tail -n 40 "$build/build.log" >&2; return 1; }
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$build/libsqlite3.a" "$prefix/lib/"
  cp "$build/sqlite3.h" "$prefix/include/"
  [ -f "$build/sqlite3ext.h" ] && cp "$build/sqlite3ext.h" "$prefix/include/"
  return 0
}

# Builds every library once into <cache>/<key>/prefix and prints the prefix.
web_libs_prefix() {
  local root; root=$(web_cache_root)
  local key; key=$(web_libs_key)
  local prefix="$root/$key/prefix"
  if [ -f "$prefix/.complete" ]; then echo "$prefix"; return 0; fi
  mkdir -p "$root/src"
  export NODE_PATH="/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}"
  local -A src=()
  local spec
  while read -r spec; do src[${spec%%=*}]=$(web_fetch_source "$spec"); done < <(web_lib_versions)
  rm -rf "$root/$key"
  mkdir -p "$prefix"

  # Each library's configuring runs its checks one by one: the libraries that need nothing of each
  # other are built side by side (SDL2's satellites once SDL2 is in the prefix, SDL2_ttf once FreeType
  # is too), which on two cores saves a good part of the wait.
  local alongside=()
  web_cmake_install freetype "${src[freetype]}" "$prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
  local freetype=$!
  web_cmake_install box2d "${src[box2d]}" "$prefix" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF &
  alongside+=($!)
  web_build_sqlite "${src[sqlite3]}" "$prefix" &
  alongside+=($!)
  web_cmake_install sdl2 "${src[libsdl2]}" "$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_STATIC_PIC=OFF || { wait; return 1; }
  web_cmake_install sdl2_image "${src[libsdl2-image]}" "$prefix" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF &
  alongside+=($!)
  web_cmake_install sdl2_mixer "${src[libsdl2-mixer]}" "$prefix" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON &
  alongside+=($!)
  wait "$freetype" || { wait; return 1; }
  web_cmake_install sdl2_ttf "${src[libsdl2-ttf]}" "$prefix" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF || { wait; return 1; }
  local job failed=0
  for job in "${alongside[@]}"; do wait "$job" || failed=1; done
  [ "$failed" -eq 0 ] || return 1

  # nlohmann-json is a header library: the desktop's own Debian headers, seen through a folder of their own
  # so that no other header of the machine's /usr/include reaches the browser build.
  mkdir -p "$prefix/include"
  ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
  web_lib_versions > "$prefix/versions.txt"
  touch "$prefix/.complete"
  echo "$prefix"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  web_libs_prefix
fi
