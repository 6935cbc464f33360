// The game's files in the page: packages of assets (Module.chalkdotsPackages, written by
// the site build) unpacked into the program's file system. The first ones are loaded
// before main() runs; the others once the program asks (Module.chalkdotsLoadRest, when
// the menu is up), so the menu does not wait for them. A package that cannot be had (a
// broken upload, no network) is said on the page, not left as a blank canvas.
(function () {
  var ready = {};
  // A later package may write over files an earlier one brought (the whole font over the
  // menu's cut of it, whole pictures over their stand-ins): the program asks which, once
  // the count of packages in has grown, and reads them again.
  var unpacked = 0, rewritten = [];
  Module['chalkdotsPackageReady'] = function (name) { return !!ready[name]; };
  Module['chalkdotsPackagesUnpacked'] = function () { return unpacked; };
  Module['chalkdotsTakeRewrittenFiles'] = function () {
    var names = rewritten.join('\n');
    rewritten = [];
    return names;
  };

  function fail(text) {
    if (typeof window === 'object' && window.chalkdotsFail) window.chalkdotsFail(text);
    else console.error('chalkdots: ' + text);
  }

  function unpack(buffer, where) {
    var bytes = new Uint8Array(buffer);
    if (bytes.length < 4) throw new Error('the package is empty');
    var length = new DataView(buffer).getUint32(0, true);
    if (4 + length > bytes.length) throw new Error('the package is cut short');
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    var base = 4 + length;
    index.forEach(function (entry) {
      var name = entry[0], offset = entry[1], size = entry[2];
      if (typeof name !== 'string' || name.indexOf('..') >= 0 || base + offset + size > bytes.length)
        throw new Error('the package is damaged at ' + name);
      var file = where + '/' + name;
      FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
      if (FS.analyzePath(file).exists) rewritten.push(name);
      FS.writeFile(file, bytes.subarray(base + offset, base + offset + size));
    });
    return index.length;
  }

  // A package the site build stored gzip-compressed (it says so in the list) is inflated
  // here: by the browser's own DecompressionStream, or by pako (inflate.HASH.js in the site)
  // in a browser that has none.
  var pako = null;
  function pakoInflater() {
    if (!pako) pako = new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      var name = locateFile('inflate.js');  // by its build's name, as the program's own files
      script.src = name;
      script.onload = function () { window.pako ? resolve(window.pako) : reject(new Error(name + ' has no inflater')); };
      script.onerror = function () { reject(new Error(name + ' is missing')); };
      document.head.appendChild(script);
    });
    return pako;
  }

  function inflate(pkg, buffer) {
    if (pkg.compression !== 'gzip') return buffer;
    if (typeof DecompressionStream === 'function') {
      var stream = new Blob([buffer]).stream().pipeThrough(new DecompressionStream('gzip'));
      return new Response(stream).arrayBuffer().catch(function () {
        throw new Error(pkg.file + ' is damaged (it does not inflate)');
      });
    }
    return pakoInflater().then(function (inflater) {
      try {
        var bytes = inflater.inflate(new Uint8Array(buffer));
        return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      } catch (e) {
        throw new Error(pkg.file + ' is damaged (it does not inflate)');
      }
    });
  }

  function download(pkg) {
    return fetch(pkg.file, { credentials: 'same-origin' }).catch(function (e) {
      throw new Error(pkg.file + ' could not be downloaded (' + (e.message || e) + ')');
    }).then(function (response) {
      if (!response.ok) throw new Error(pkg.file + ' is missing (' + response.status + ')');
      return response.arrayBuffer();
    }).then(function (buffer) { return inflate(pkg, buffer); });
  }

  function load(pkg, done, downloading) {
    (downloading || download(pkg)).then(function (buffer) {
      unpack(buffer, '/assets');
      ready[pkg.name] = true;
      ++unpacked;
      done();
    }).catch(function (e) {
      fail('The game\'s pictures and sounds could not be loaded: ' + (e.message || e) + '.');
    });
  }

  // The first packages download while the program compiles (preRun comes only after
  // that); the download is caught where it is unpacked.
  var later = [], first = [];
  (Module['chalkdotsPackages'] || []).forEach(function (pkg) {
    if (!pkg.first) { later.push(pkg); return; }
    var downloading = download(pkg);
    downloading.catch(function () {});
    first.push({ pkg: pkg, downloading: downloading });
  });
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    first.forEach(function (f) {
      var id = 'chalkdots-package-' + f.pkg.name;
      addRunDependency(id);
      load(f.pkg, function () { removeRunDependency(id); }, f.downloading);
    });
  });
  // Module.chalkdotsLoaded is told once every package is in (the page then registers its
  // service worker, so that its copy for offline play does not slow the first visit).
  Module['chalkdotsLoadRest'] = function () {
    var waiting = later;
    later = [];
    var left = waiting.length;
    function one() { if (--left <= 0 && Module['chalkdotsLoaded']) Module['chalkdotsLoaded'](); }
    if (left === 0) one();
    waiting.forEach(function (pkg) { load(pkg, one); });
  };
})();
