// Runs inside blockstrip.js, before the game (Emscripten's --pre-js): the store's folder in the page's
// IndexedDB, the log, and the hooks a test reads (window.blockstrip). The page (page.js) starts the
// game with Module.blockstripStart once the folder is back in memory.

// The log: every line the game writes to standard error ("[info] TAG: message"), this page's run only.
Module.blockstripLog = [];
Module.printErr = function (line) {
  Module.blockstripLog.push(line);
  console.log(line);
};
Module.print = Module.printErr;

// Browsers start sound only from a touch, a click or a key: SDL opens its sound context (suspended)
// with the game and hands it here, and the first such event starts it. (Emscripten's own helper of
// that name comes only with its SDL port; this one also takes the release of a touch, which is what
// counts as a user's gesture on a phone.)
var autoResumeAudioContext = function (context) {
  var events = ['pointerdown', 'pointerup', 'touchend', 'keydown', 'mousedown'];
  var resume = function () {
    if (context.state === 'suspended') context.resume();
    if (context.state !== 'suspended') {
      events.forEach(function (e) { document.removeEventListener(e, resume, true); });
    }
  };
  events.forEach(function (e) { document.addEventListener(e, resume, true); });
};

function blockstripLogLine(level, text) {
  Module.printErr('[' + level + '] STORE: ' + text);
}

// The store's folder (/data: store.sqlite3, its journal, the log, files kept aside) lives in memory
// while the game runs and is copied whole into IndexedDB after every commit, in one IndexedDB
// transaction: what lasts is always the folder as it stood between two of the game's transactions.
Module.blockstripStore = {
  folder: '/data',
  db: null,
  scheduled: false,   // a copy is due once the running frame or page event returns
  running: false,     // a copy is on its way to IndexedDB
  again: false,       // a commit came while one was on its way
  known: new Set(),   // file names IndexedDB holds
  stats: { commits: 0, persisted: 0, lastMs: 0, maxMs: 0, lastBytes: 0, failures: 0 },
  firstCommitAt: 0,   // when the oldest commit not yet lasting was made

  // Opens the page's database and puts the folder back as the last copy left it.
  open: function () {
    var self = this;
    FS.mkdirTree(self.folder);
    return new Promise(function (resolve) {
      if (typeof indexedDB === 'undefined') {
        blockstripLogLine('warn', 'this browser has no IndexedDB: the game is kept for this page only');
        return resolve();
      }
      var request;
      try {
        request = indexedDB.open('blockstrip', 1);
      } catch (e) {
        blockstripLogLine('warn', 'IndexedDB refused (' + e + '): the game is kept for this page only');
        return resolve();
      }
      request.onupgradeneeded = function () { request.result.createObjectStore('files'); };
      request.onerror = function () {
        blockstripLogLine('warn', 'IndexedDB did not open (' + request.error + '): the game is kept for this page only');
        resolve();
      };
      request.onsuccess = function () {
        self.db = request.result;
        var files = self.db.transaction('files', 'readonly').objectStore('files');
        var all = files.openCursor();
        var count = 0;
        all.onsuccess = function () {
          var cursor = all.result;
          if (!cursor) {
            if (count) Module.printErr('[info] STORE: ' + count + ' files of the store folder back from IndexedDB');
            return resolve();
          }
          var name = String(cursor.key);
          // Only plain names of this folder: a damaged record must not write elsewhere.
          if (/^[^\/]+$/.test(name) && name !== '.' && name !== '..' && cursor.value instanceof Uint8Array) {
            FS.writeFile(self.folder + '/' + name, cursor.value);
            self.known.add(name);
            ++count;
          } else {
            blockstripLogLine('warn', 'skipped a record of IndexedDB that is no file of the store folder');
          }
          cursor.continue();
        };
        all.onerror = function () {
          blockstripLogLine('error', 'cannot read IndexedDB (' + all.error + '): the game starts from an empty store');
          resolve();
        };
      };
    });
  },

  // SQLite is about to commit (engine/store_sync_web.cpp): copy the folder once the commit is whole.
  committed: function () {
    var self = this;
    self.stats.commits++;
    if (!self.firstCommitAt) self.firstCommitAt = performance.now();
    if (self.scheduled) return;
    self.scheduled = true;
    queueMicrotask(function () {
      self.scheduled = false;
      self.persist();
    });
  },

  persist: function () {
    var self = this;
    // A game that stopped on an error may have stopped inside a transaction: its folder is not copied.
    if (!self.db || ABORT) return;
    if (self.running) {
      self.again = true;
      return;
    }
    self.running = true;
    var since = self.firstCommitAt;
    self.firstCommitAt = 0;
    var names = FS.readdir(self.folder).filter(function (n) {
      return n !== '.' && n !== '..' && FS.isFile(FS.stat(self.folder + '/' + n).mode);
    });
    var bytes = 0;
    var done = function (ok, why) {
      self.running = false;
      var ms = performance.now() - since;
      if (ok) {
        self.stats.persisted++;
        self.stats.lastMs = ms;
        self.stats.maxMs = Math.max(self.stats.maxMs, ms);
        self.stats.lastBytes = bytes;
      } else {
        self.stats.failures++;
        blockstripLogLine('error', 'the store folder did not reach IndexedDB (' + why + '); the next commit tries again');
      }
      if (self.again) {
        self.again = false;
        if (!self.firstCommitAt) self.firstCommitAt = since;
        self.persist();
      }
    };
    try {
      // Strict: the browser has the copy on its disk, not only in its memory, when it says done.
      var tx = self.db.transaction('files', 'readwrite', { durability: 'strict' });
      var files = tx.objectStore('files');
      names.forEach(function (n) {
        var data = FS.readFile(self.folder + '/' + n);
        bytes += data.length;
        files.put(data, n);
      });
      self.known.forEach(function (n) {
        if (names.indexOf(n) < 0) files.delete(n);
      });
      tx.oncomplete = function () {
        self.known = new Set(names);
        done(true);
      };
      tx.onabort = tx.onerror = function () { done(false, tx.error); };
    } catch (e) {
      done(false, e);
    }
  },

  // Whether everything committed so far lasts.
  settled: function () { return !this.scheduled && !this.running && !this.again; }
};

// Canvas pixels to the page's CSS pixels (the canvas draws at the device's pixel ratio).
function blockstripToPage(r) {
  var canvas = Module.canvas;
  var sx = canvas.clientWidth / canvas.width, sy = canvas.clientHeight / canvas.height;
  var out = { x: r.x * sx, y: r.y * sy };
  if (r.w !== undefined) {
    out.w = r.w * sx;
    out.h = r.h * sy;
  }
  return out;
}

// What a test or a person at the console reads of the running game.
window.blockstrip = {
  // The text of a file the game wrote (a script's dump or screenshot, by the name it gave), or null.
  file: function (name) {
    try {
      return FS.readFile(name, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  },
  // The bytes of such a file (a screenshot), or null.
  bytes: function (name) {
    try {
      return FS.readFile(name);
    } catch (e) {
      return null;
    }
  },
  // The scene dump of the current frame (JSON text), or null before the game runs.
  dump: function () {
    if (!Module.blockstripRunning) return null;
    var text = Module.ccall('blockstrip_dump', 'string', [], []);
    return text || null;
  },
  // Where the one shown UI object `name` lies on the page, in CSS pixels ({x, y, w, h}), or null.
  rect: function (name) {
    if (!Module.blockstripRunning) return null;
    var r = Module.ccall('blockstrip_ui_rect', 'string', ['string'], [name]);
    return r ? blockstripToPage(JSON.parse(r)) : null;
  },
  // Where the page shows world point x, y, in CSS pixels ({x, y}), or null.
  worldPoint: function (x, y) {
    if (!Module.blockstripRunning) return null;
    var p = Module.ccall('blockstrip_world_point', 'string', ['number', 'number'], [x, y]);
    return p ? blockstripToPage(JSON.parse(p)) : null;
  },
  // The sound mixer's channels: how many there are, are paused and are playing.
  sound: function () {
    if (!Module.blockstripRunning) return null;
    return { channels: Module._Mix_AllocateChannels(-1), paused: Module._Mix_Paused(-1), playing: Module._Mix_Playing(-1) };
  },
  // The log of this page's run, one line each.
  log: function () { return Module.blockstripLog.join('\n'); },
  // The store's copies to IndexedDB: counts and times (ms from the commit to the copy lasting).
  store: function () {
    var s = Module.blockstripStore;
    return Object.assign({ settled: s.settled() }, s.stats);
  }
};
