// Steps the drawing scale (web_scale.js) down a notch where frames run late, and back up
// when there is time again. The canvas keeps its laid-out size, so the picture stays where
// it is and only its backing store has fewer pixels; never fewer than one a CSS pixel.
// On unless the page parameter `scale` pins the scale or says `off` (web_scale.js). The
// steps are decided once a second from the frame rate of that second (the seconds that
// are slow on any device, loading or a change of scene, are not counted: see below).
(function () {
  var steps = {
    late: 50,    // frames a second below this: a step down
    onTime: 57,  // at least this many, for `wait` seconds in a row: a step up
    down: 0.8,
    up: 1.25,
    maxWait: 32,
    start: function (ratio) { return { scale: 1, ratio: ratio, calm: 0, wait: 2, steppedUp: false }; },
    // The state after a second that ran at `fps`. A step up that is followed by late
    // frames makes the next step up wait twice as long, so the scale does not swing.
    next: function (state, fps) {
      var s = Object.assign({}, state);
      var lowest = Math.min(1, 1 / (s.ratio > 0 ? s.ratio : 1));
      if (fps < steps.late) {
        if (s.scale > lowest) {
          if (s.steppedUp) s.wait = Math.min(steps.maxWait, s.wait * 2);
          s.scale = Math.max(lowest, s.scale * steps.down);
        }
        s.calm = 0;
        s.steppedUp = false;
      } else if (fps >= steps.onTime) {
        s.calm += 1;
        if (s.scale < 1 && s.calm >= s.wait) {
          s.scale = Math.min(1, s.scale * steps.up);
          s.calm = 0;
          s.steppedUp = true;
        }
      } else {
        s.calm = 0;
      }
      return s;
    },
  };
  Module['chalkdotsScaleSteps'] = steps;  // for the tests
  if (typeof window !== 'object' || typeof requestAnimationFrame !== 'function') return;
  // Seconds that are slow on any device are not counted: the first second after the
  // program starts (the menu's pictures decoded), any before the second package is
  // unpacked, the first second of a new scene (built, its pictures decoded; the scene is
  // asked every frame), and a second with a gap of more than 0.25 s between frames (a
  // hidden page, a long load).
  var kSettleMs = 1000;
  var state = null, frames = 0, since = 0, last = 0, settleFrom = 0, scene = null;
  function sceneNow() {
    try { return Module['ccall']('chalkdots_scene', 'string', [], []); } catch (e) { return null; }
  }
  function frame(now) {
    if (!Module['chalkdotsDrawingScale'] || !Module['chalkdotsSetDrawingScale']) return;
    var told = Module['chalkdotsDrawingScale']();
    if (!told.auto) return;  // pinned or off for the visit: nothing to step
    requestAnimationFrame(frame);
    if (!Module['calledRun']) return;
    if (!settleFrom) settleFrom = now;
    var shown = sceneNow();
    if (shown !== scene) {  // a new scene: this second and the next are not counted
      scene = shown;
      settleFrom = now;
    }
    var ready = Module['chalkdotsPackageReady'] ? Module['chalkdotsPackageReady']('game') : true;
    if (now - settleFrom < kSettleMs || !ready) {
      last = 0;
      return;
    }
    if (!state) state = steps.start(told.ratio);
    state.ratio = told.ratio;
    state.scale = told.scale;  // as set, also where the hook was called from elsewhere
    if (last === 0 || now - last > 250) {  // the first frame counted, or after a gap
      frames = 0;
      since = now;
    } else {
      frames += 1;
    }
    last = now;
    if (now - since < 1000) return;
    var after = steps.next(state, frames * 1000 / (now - since));
    if (after.scale !== state.scale && !Module['chalkdotsSetDrawingScale'](after.scale)) return;
    state = after;
    frames = 0;
    since = now;
  }
  requestAnimationFrame(frame);
})();
