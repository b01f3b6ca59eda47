#!/usr/bin/env bash
# The browser build, for ./play --web and ./test: installs what it needs, builds the libraries once
# (scripts/web_libs.sh, cached outside the checkout), builds the page into build-web/page, serves it,
# and runs the browser tests (web/tests, Debian's Chromium driven by playwright-core). Sourced after
# scripts/deps.sh.
set -euo pipefail

# Debian's Emscripten and the tools that fetch and unpack the libraries' sources. Node.js and npm are
# whichever the machine has (a Node.js of another origin brings its own npm).
WEB_PACKAGES=(emscripten dpkg-dev tcl)

web_install() {
  install_missing_packages "${WEB_PACKAGES[@]}" "$@"
  local more=()
  command -v node >/dev/null || more+=(nodejs)
  command -v npm >/dev/null || more+=(npm)
  [ ${#more[@]} -eq 0 ] || install_missing_packages "${more[@]}"
  # Debian's Emscripten loads Debian's Node.js modules (acorn), which a Node.js of another origin
  # does not look for.
  export NODE_PATH="/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}"
}

# Builds the page into build-web/page.
web_build() {
  web_install
  source scripts/web_libs.sh
  local prefix
  prefix=$(web_libs_prefix)
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBLOCKSTRIP_WEB_PREFIX="$prefix" >/dev/null
  cmake --build build-web -j"$(nproc)"
}

# Reads ./play --web's options: [--port N] [--host ADDRESS]. Exits with status 2 on a bad one, before
# anything is built.
web_check_serve_options() {
  WEB_PORT=8000 WEB_HOST=127.0.0.1
  while [ $# -gt 0 ]; do
    case "$1" in
      --port) WEB_PORT=${2:-}; shift; shift || true ;;
      --host) WEB_HOST=${2:-}; shift; shift || true ;;
      *) echo "./play --web takes --port N and --host ADDRESS, not $1" >&2; exit 2 ;;
    esac
  done
  if ! [[ "$WEB_PORT" =~ ^[0-9]+$ ]] || [ "$WEB_PORT" -lt 1 ] || [ "$WEB_PORT" -gt 65535 ]; then
    echo "--port needs a port number from 1 to 65535" >&2
    exit 2
  fi
  [ -n "$WEB_HOST" ] || { echo "--host needs an address" >&2; exit 2; }
}

# Serves the built page on the address of web_check_serve_options, until Ctrl+C.
web_serve() {
  web_check_serve_options "$@"
  exec node web/serve.mjs --host "$WEB_HOST" --port "$WEB_PORT" build-web/page
}

# The browser tests' own packages (web/package-lock.json), installed when missing or changed.
web_test_packages() {
  local stamp=web/node_modules/.blockstrip-lock
  if [ -f "$stamp" ] && cmp -s web/package-lock.json "$stamp"; then return 0; fi
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
  cp web/package-lock.json "$stamp"
}

# Runs the browser tests against build-web/page.
web_test() {
  web_install chromium
  web_test_packages
  (cd web && node --test --test-concurrency=1 tests/)
}
