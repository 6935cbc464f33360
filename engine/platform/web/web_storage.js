// Settings that outlast the page. The game keeps its settings file in /settings, a folder
// of the program's file system (in memory), and beside it what a child has learnt
// (progress.json, with the copies the game sets aside); this copies the files in from
// IndexedDB before main() runs and back out after each save (the program calls
// Module.chalkdotsSaveSettings), all of them in one transaction: a file the game removed
// (set aside) is removed from the storage too.
// The database has the layout of emscripten's IDBFS, which kept the file before: database
// "/settings", store "FILE_DATA", the file's path as key, { timestamp, mode, contents }.
//
// A storage that refuses (private mode, no IndexedDB, an error) or gives no answer in 4 s
// leaves the game playing on the defaults with one console warning, and nothing is written
// for the rest of the visit: a write after a failed read would put the defaults over the
// settings that could not be read. A write that fails (a full disk) or does not answer
// warns, leaves the stored file as it was (one transaction: all or nothing), and the next
// save tries again. Module.chalkdotsSettingsSaved(kept), if the page set it, hears of
// every save.
//
// A settings file the game sets aside (settings.txt.bad, .bad2, ...: one too large to be
// ours) is kept in the same store under its own path, in the transaction that drops the
// stored settings file it came from, so setting aside is a rename there too. Such copies
// stored earlier are not read in (they can be large): each shows in /settings as an empty
// file, so that a new one never takes its name, and none is written twice.
//
// After the first save that is kept the page asks for lasting storage once
// (navigator.storage.persist()): Safari clears what a site stored after seven days without
// a visit unless the site is on the home screen or was granted that; other browsers may
// clear it when the disk runs low.
(function () {
  var NAME = '/settings', VERSION = 21, STORE = 'FILE_DATA';
  var FILE = '/settings/settings.txt';
  var FILES = [FILE, '/settings/progress.json', '/settings/progress.json.bad', '/settings/progress.json.newer'];
  var ASIDE = /^\/settings\/settings\.txt\.bad\d*$/;
  var WAIT_MS = 4000;
  var storedAside = {};  // the set-aside settings files the store holds, by path

  var db = null;  // set once the saved settings are read: only then is anything written
  var saving = false, again = false, failing = false;

  function warn(text) { console.warn('chalkdots: ' + text); }
  function reason(e) {
    if (!e) return 'no reason given';
    if (e.name && e.message) return e.name + ': ' + e.message;
    return String(e.message || e.name || e);
  }
  var askedToPersist = false;
  function askToPersist() {
    if (askedToPersist) return;
    askedToPersist = true;
    var storage = navigator.storage;
    if (!storage || typeof storage.persist !== 'function') return;
    try {
      var already = typeof storage.persisted === 'function' ? storage.persisted() : Promise.resolve(false);
      Promise.resolve(already).then(function (kept) { return kept || storage.persist(); }).catch(function () {});
    } catch (e) { /* no lasting storage to be had: the settings are kept as before */ }
  }
  function told(kept) {
    if (kept) askToPersist();
    if (Module['chalkdotsSettingsSaved']) Module['chalkdotsSettingsSaved'](kept);
  }

  // Opens the database and copies the stored file into /settings; done() either way.
  function load(done) {
    var settled = false;
    function finish(problem, opened) {
      if (settled) {  // an answer after the game gave up waiting: not used
        if (opened) opened.close();
        return;
      }
      settled = true;
      clearTimeout(timer);
      if (problem) {
        if (opened) opened.close();
        warn(problem + '; the game plays on the defaults, and changes are not kept this time');
      } else {
        db = opened;
        db.onversionchange = function () { db.close(); db = null; };  // another tab upgrades it
        db.onclose = function () { db = null; warn('the browser closed the settings storage; changes are not kept'); };
      }
      done();
    }
    var timer = setTimeout(function () { finish('the saved settings did not load in time'); }, WAIT_MS);

    var request;
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser keeps no data for pages');
      request = indexedDB.open(NAME, VERSION);
    } catch (e) {
      return finish('no lasting storage (' + reason(e) + ')');
    }
    request.onupgradeneeded = function () {
      var upgrading = request.result;
      var store = upgrading.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE)
                                                             : upgrading.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      finish('no lasting storage (' + reason(request.error) + ')');
    };
    request.onsuccess = function () {
      var opened = request.result;
      if (settled) return opened.close();
      try {
        var store = opened.transaction(STORE, 'readonly').objectStore(STORE);
        var keys = store.getAllKeys();
        keys.onsuccess = function () {
          keys.result.forEach(function (key) {
            if (typeof key !== 'string' || !ASIDE.test(key)) return;
            storedAside[key] = true;
            try { FS.writeFile(key, ''); } catch (e) { /* only its name is taken: nothing lost */ }
          });
        };
        var left = FILES.length, failed = false;
        FILES.forEach(function (file) {
          var get = store.get(file);
          get.onerror = function (e) {
            if (e && e.preventDefault) e.preventDefault();
            if (!failed) finish('cannot read the saved settings (' + reason(get.error) + ')', opened);
            failed = true;
          };
          get.onsuccess = function () {
            if (failed) return;
            if (settled) {
              if (--left === 0) finish(null, opened);
              return;
            }
            var entry = get.result;
            var contents = entry && entry.contents;
            if (contents instanceof ArrayBuffer) contents = new Uint8Array(contents);
            try {
              if (contents instanceof Uint8Array) FS.writeFile(file, contents);
              else if (entry !== undefined && file === FILE) warn('the saved settings are not a file; the next change replaces them');
              else if (entry !== undefined) warn('the saved ' + file + ' is not a file; the next change replaces it');
            } catch (e) {
              failed = true;
              return finish('cannot read the saved settings (' + reason(e) + ')', opened);
            }
            if (--left === 0) finish(null, opened);
          };
        });
      } catch (e) {
        finish('cannot read the saved settings (' + reason(e) + ')', opened);
      }
    };
  }

  // Puts the files as they are now into the database, in one transaction (all or nothing).
  function write(done) {
    var finished = false;
    function finish(problem) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      done(problem);
    }
    var timer = setTimeout(function () { finish('no answer from the storage'); }, WAIT_MS);
    try {
      var aside = FS.readdir('/settings').map(function (name) { return '/settings/' + name; })
        .filter(function (path) { return ASIDE.test(path) && !storedAside[path]; });
      var transaction = db.transaction(STORE, 'readwrite');
      transaction.oncomplete = function () {
        aside.forEach(function (path) { storedAside[path] = true; });
        finish('');
      };
      // A failed request aborts the transaction; the abort carries the reason (a full
      // disk is an abort at commit, after every request succeeded).
      transaction.onabort = function () { finish(reason(transaction.error)); };
      var store = transaction.objectStore(STORE);
      var refused = null;
      FILES.concat(aside).forEach(function (file) {
        if (refused) return;
        var stat = null;
        try { stat = FS.stat(file); } catch (e) { stat = null; }
        try {
          if (stat) store.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(file) }, file);
          else store.delete(file);
        } catch (e) {
          refused = e;
        }
      });
      if (refused) {
        // A transaction that aborted says why in its abort (above); one that did not is
        // aborted here, so that none of the files is written without the others.
        try { transaction.abort(); } catch (e) { /* it had ended already */ }
        setTimeout(function () { finish(reason(transaction.error || refused)); }, 0);
      }
    } catch (e) {
      finish(reason(e));
    }
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir('/settings');
    addRunDependency('chalkdots-settings');
    load(function () { removeRunDependency('chalkdots-settings'); });
  });

  Module['chalkdotsSaveSettings'] = function () {
    if (!db) return told(false);  // said so when the settings were read
    if (saving) { again = true; return; }
    saving = true;
    write(function (problem) {
      saving = false;
      if (problem && !failing) warn('the settings were not kept (' + problem + '); the game plays on with them');
      failing = !!problem;
      if (again) {
        again = false;
        Module['chalkdotsSaveSettings']();
      } else {
        told(!problem);
      }
    });
  };
})();
