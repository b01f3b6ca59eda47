// The page around the game: the program options from the address's query string, the script a test
// names, the store folder back from IndexedDB, the service worker, and the loading screen until the game
// draws its first frame.
'use strict';

// Query names that are program options without a value (?headless). Every other name takes one:
// ?scene=Staza1&seed=4&dt=0.0166&script=walk.txt&platform=android becomes
// --scene Staza1 --seed 4 --dt 0.0166 --script <the fetched script> --platform android.
var BLOCKSTRIP_FLAGS = ['headless', 'help'];

var blockstripPage = {
  firstFrameMs: null,
  // Milliseconds after navigation: the module ready, the store's folder back, the game set up (main).
  timing: {},

  status: function (text, failed) {
    var s = document.getElementById('status');
    if (s) s.textContent = text;
    if (failed) document.getElementById('loading').classList.add('failed');
  },

  // The page's address as program arguments; the script is fetched from this page's own origin.
  arguments: async function () {
    var args = [];
    var params = new URLSearchParams(location.search);
    var hasDataDir = false;
    for (var [name, value] of params) {
      if (!/^[a-z][a-z0-9-]*$/.test(name)) throw new Error('"' + name + '" is no program option');
      if (BLOCKSTRIP_FLAGS.indexOf(name) >= 0) {
        args.push('--' + name);
        continue;
      }
      if (name === 'data-dir') hasDataDir = true;
      if (name === 'script') value = await this.fetchScript(value);
      args.push('--' + name, value);
    }
    // The store's folder, which the page keeps in IndexedDB (runtime.js).
    if (!hasDataDir) args.push('--data-dir', Module.blockstripStore.folder);
    return args;
  },

  fetchScript: async function (name) {
    var url = new URL(name, location.href);
    if (url.origin !== location.origin) throw new Error('a script comes from this page\'s own origin, not ' + url.origin);
    var response = await fetch(url, { cache: 'no-store' });
    if (!response.ok) throw new Error('script ' + name + ': HTTP status ' + response.status);
    var text = await response.text();
    var path = '/run/' + (url.pathname.split('/').pop() || 'script.txt');
    FS.mkdirTree('/run');
    FS.writeFile(path, text);
    return path;
  },

  start: async function () {
    try {
      this.timing.module = performance.now();
      await Module.blockstripStore.open();
      var args = await this.arguments();
      this.timing.store = performance.now();
      Module.printErr('[info] PAGE: blockstrip ' + args.join(' '));
      var status = Module.callMain(args);
      this.timing.main = performance.now();
      if (status) {
        this.status('The game did not start (exit status ' + status + '): see window.blockstrip.log()', true);
        return;
      }
      Module.blockstripRunning = true;
      var self = this;
      // The game's first frame runs in the next animation frame, before this one.
      requestAnimationFrame(function () {
        self.firstFrameMs = performance.now();
        document.getElementById('loading').style.display = 'none';
      });
    } catch (e) {
      if (e && e.name === 'ExitStatus') return;
      this.status(String(e && e.message || e), true);
      Module.printErr('[error] PAGE: ' + (e && e.message || e));
    }
  },

  guardGestures: function () {
    // A long press opens no menu, a pinch or a double tap zooms nothing, the page never scrolls.
    document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
    document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
    document.addEventListener('dblclick', function (e) { e.preventDefault(); });
    document.addEventListener('selectstart', function (e) { e.preventDefault(); });
  },

  registerWorker: function () {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      Module.printErr('[warn] PAGE: no offline copy (' + e + ')');
    });
  }
};

var Module = {
  canvas: document.getElementById('canvas'),
  noInitialRun: true,
  setStatus: function (text) {
    // Emscripten's download progress: "Downloading data... (12/34)".
    var m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m) blockstripPage.status(Math.round(100 * m[1] / m[2]) + ' %');
  },
  onRuntimeInitialized: function () { blockstripPage.start(); },
  onAbort: function (what) { blockstripPage.status('The game stopped: ' + what, true); }
};

// The game's sound context, made while the game downloads (making one takes a moment), at the rate the
// game's clips are made at (engine/audio_sdl.cpp), so that they play as they are made.
try {
  Module.SDL2 = { audioContext: new AudioContext({ sampleRate: 22050 }) };
} catch (e) {
  // No sound context of that rate here: the game makes one of the browser's own.
}

window.blockstripPage = blockstripPage;
blockstripPage.guardGestures();
blockstripPage.registerWorker();
