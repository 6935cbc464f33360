'use strict';
// The page around the game: what it says when something is wrong, the full-screen switch,
// the service worker that keeps the game for offline play, and the long-press/context
// menus kept off. The program itself comes in the script tags below, put there by the build.
(function () {
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');
  var failed = false;
  var started = false;

  function say(text) {
    message.textContent = text;
    message.hidden = false;
  }
  // A page whose worker a new build's took over while it was open (another tab brought the
  // new build in) may find its own build's files gone: if a load then fails, it says that
  // a reload plays the new version.
  var updated = false;
  if ('serviceWorker' in navigator && navigator.serviceWorker.controller)
    navigator.serviceWorker.addEventListener('controllerchange', function () { updated = true; });

  function fail(text) {
    if (failed) return;
    failed = true;
    if (updated) text += ' A new version of the game has come in: reload the page to play it.';
    say(text);
    console.error('chalkdots: ' + text);
  }
  window.chalkdotsFail = fail;

  // Long presses and two-finger gestures stay in the game.
  ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  // The full-screen switch: only where the browser has the Fullscreen API (an iPhone's
  // Safari has none), hidden while full screen and when the game runs from the home
  // screen already full screen (navigator.standalone: iOS's word for that).
  var fullscreen = document.getElementById('fullscreen');
  var standalone = navigator.standalone === true ||
    (window.matchMedia && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches);
  function fullscreenElement() { return document.fullscreenElement || document.webkitFullscreenElement; }
  // The slot of the game's hidden quit cross, in CSS pixels from the canvas's top left, as
  // the game reports it on every scene and layout; none in a scene without a cross, and
  // then no switch (it would stand over something a child taps).
  var slot = null;
  var SMALLEST = 44;
  function updateFullscreen() {
    var allowed = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    fullscreen.hidden = !allowed || standalone || !!fullscreenElement() || failed || !slot;
    if (fullscreen.hidden) return;
    // At least 44 px, round the slot's centre, and inside the canvas (so inside the safe area).
    var box = canvas.getBoundingClientRect();
    var w = Math.max(SMALLEST, slot.w), h = Math.max(SMALLEST, slot.h);
    var clamp = function (v, lo, hi) { return Math.max(lo, Math.min(v, hi)); };
    var left = clamp(box.left + slot.x + (slot.w - w) / 2, box.left, box.right - w);
    var top = clamp(box.top + slot.y + (slot.h - h) / 2, box.top, box.bottom - h);
    fullscreen.style.left = left + 'px';
    fullscreen.style.top = top + 'px';
    fullscreen.style.width = w + 'px';
    fullscreen.style.height = h + 'px';
  }
  window.addEventListener('resize', updateFullscreen);
  fullscreen.addEventListener('click', function () {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    var done = request.call(root, { navigationUI: 'hide' });
    if (done && done.catch) done.catch(function (e) { console.warn('chalkdots: no full screen (' + e.message + ')'); });
  });
  document.addEventListener('fullscreenchange', updateFullscreen);
  document.addEventListener('webkitfullscreenchange', updateFullscreen);

  // The game's WebGL canvas keeps its drawing buffer between frames, so that a frame in
  // which little changed paints only that, scissored (the program asks chalkdotsCanvasKept).
  // The page parameter redraw=whole has every frame drawn whole instead, to compare.
  var keepCanvas = !/[?&]redraw=whole(&|$)/.test(location.search);
  var canvasKept = false;
  var getContext = canvas.getContext;
  canvas.getContext = function (type, attributes) {
    var webgl = /^(experimental-)?webgl2?$/.test(type);
    if (webgl && keepCanvas) attributes = Object.assign({}, attributes, { preserveDrawingBuffer: true });
    var context = getContext.call(this, type, attributes);
    if (webgl && context && context.getContextAttributes)
      canvasKept = !!(context.getContextAttributes() || {}).preserveDrawingBuffer;
    return context;
  };

  window.Module = {
    canvas: canvas,
    chalkdotsCanvasKept: function () { return canvasKept; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function () {},
    // The program's files go by names with their content's hash (Module.chalkdotsFiles,
    // written by the site build), so that this page only ever gets those of its own build.
    locateFile: function (name, prefix) {
      var files = window.Module.chalkdotsFiles || {};
      return prefix + (Object.prototype.hasOwnProperty.call(files, name) ? files[name] : name);
    },
    // The program calls this whenever the cross's slot changes (w 0: this scene has none).
    chalkdotsCrossSlot: function (x, y, w, h) {
      slot = w > 0 && h > 0 && isFinite(x) && isFinite(y) ? { x: x, y: y, w: w, h: h } : null;
      if (started) updateFullscreen();
    },
    // The program calls this once its first frame is on the screen.
    chalkdotsStarted: function () {
      started = true;
      window.chalkdotsFirstFrame = performance.now();
      message.hidden = true;
      updateFullscreen();
    },
    onAbort: function (what) {
      fail(started ? 'The game stopped because of an error. Reload the page to play again.'
                   : 'The game could not be loaded (' + what + ').');
    },
    monitorRunDependencies: function (left) {
      if (!failed && left > 0) say('Loading…');
    },
  };

  // A broken upload (no packages or wasm next to the page) or a failed download ends here.
  window.addEventListener('error', function (e) {
    var target = e.target;
    if (target && target.tagName === 'SCRIPT') fail('The game could not be loaded (' + target.src + ' is missing).');
    else if (!started) fail('The game could not be loaded (' + (e.message || 'unknown error') + ').');
  }, true);
  window.addEventListener('unhandledrejection', function (e) {
    var reason = e.reason && (e.reason.message || e.reason);
    fail('The game could not be loaded: ' + reason);
  });

  if (!window.WebAssembly) fail('This browser cannot run the game (no WebAssembly).');

  // The copy for offline play is made once the whole game is in, so that it does not
  // compete with the first visit's own downloads.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('chalkdots: no offline copy (' + e.message + ')');
    });
  }
  window.Module.chalkdotsLoaded = keepForOffline;
})();
