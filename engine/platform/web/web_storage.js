// Settings that outlast the page: /settings is a folder kept in IndexedDB, read in before
// main() runs, written back after each save of the settings file (the program calls
// Module.chalkdotsSaveSettings). Where the browser refuses (private mode, a full disk,
// no IndexedDB) the game plays on with the defaults in memory and the console says why.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/settings');
  if (typeof indexedDB === 'undefined') {
    console.warn('chalkdots: this browser keeps no settings; the game plays on the defaults');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/settings');
  } catch (e) {
    console.warn('chalkdots: no lasting storage (' + e + '); the game plays on the defaults');
    return;
  }
  var waiting = true;
  function done(warning) {
    if (!waiting) return;
    waiting = false;
    if (warning) console.warn('chalkdots: ' + warning + '; the game plays on the defaults');
    removeRunDependency('chalkdots-settings');
  }
  addRunDependency('chalkdots-settings');
  // A storage that never answers must not keep the game from starting.
  setTimeout(function () { done('the saved settings did not load in time'); }, 4000);
  FS.syncfs(true, function (error) {
    done(error ? 'cannot read the saved settings (' + (error.message || error) + ')' : '');
  });
});

(function () {
  var saving = false, again = false;
  Module['chalkdotsSaveSettings'] = function () {
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.warn('chalkdots: the settings were not kept (' + (error.message || error) + ')');
      if (again) { again = false; Module['chalkdotsSaveSettings'](); }
      else if (Module['chalkdotsSettingsSaved']) Module['chalkdotsSettingsSaved'](!error);
    });
  };
})();
