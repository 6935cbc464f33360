// Sound in a page. A browser holds the page's AudioContext suspended until the player
// gives the page a user activation, and resume() counts only inside the handler of that
// input, while it is fresh: iOS wants it in touchend (not touchstart), Gecko gives no
// activation for touchstart at all, and a tap the game takes as touch brings no mouse
// events after it (the game's touch handlers cancel them). SDL's own unlock listened once
// to touchstart, mousedown and keydown, so on a touch-only device the first tap could
// leave the game silent for the whole visit (web_library.js turns it off). Here every input that gives activation
// (pointerup, touchend, click, keydown) resumes a context that is not running, for as long
// as the page is open: iOS suspends it again ("interrupted") after a call or the lock
// screen. A page back from the background resumes it at once where the browser lets it,
// else at the next tap.
//
// Nothing the game plays before that is lost: SDL mixes only when the context asks for
// samples, so a voice started while it is held waits in the mixer and is heard once the
// context runs.
(function () {
  function context() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext;
  }
  function wake() {
    var ctx = context();
    if (!ctx || ctx.state === 'running' || ctx.state === 'closed' || typeof ctx.resume !== 'function') return;
    try {
      var done = ctx.resume();
      if (done && done.catch) done.catch(function () {});  // refused without activation: the next input tries again
    } catch (e) { /* an old browser's resume() without a promise */ }
  }
  Module['chalkdotsWakeSound'] = wake;
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible') wake();
  });
  window.addEventListener('pageshow', wake);
})();
