// The drawing scale. The canvas's backing store is its laid-out size times the device
// pixel ratio times this scale, to the nearest pixel (SDL asks Module.canvasPixelRatio on
// every resize): 1 draws every device pixel; a device too slow for that draws fewer
// (chalkdotsSetDrawingScale, then the canvas is sized again). The page parameter `scale`:
//   auto (or none)   the scale steps with the frame rate (web_scale_steps.js)
//   S (0 < S <= 1)   pinned at S for the visit, so that a measurement or a test knows what
//                    it draws at (scale=1: every device pixel, nothing steps it)
//   off              full scale and nothing steps it; the hook may still set it
// anything else is warned about and taken as auto.
// Module.chalkdotsDrawingScale() reports { scale, pinned, auto, ratio, width, height }; the
// game lays out for the full-scale size (chalkdotsLayoutSize), whatever the scale.
(function () {
  var pinned = false;
  var auto = true;
  var scale = 1;
  var asked = null;
  try { asked = new URLSearchParams(location.search).get('scale'); } catch (e) { asked = null; }
  if (asked === 'off') {
    auto = false;
  } else if (asked !== null && asked !== 'auto') {
    var s = Number(asked);
    if (asked !== '' && s > 0 && s <= 1) {
      scale = s;
      pinned = true;
      auto = false;
    } else {
      console.warn('chalkdots: the page parameter scale=' + asked + ' is not auto, off, or a number above 0 and at most 1; ' +
                   'the drawing scale steps with the frame rate');
    }
  }

  function deviceRatio() { return window.devicePixelRatio > 0 ? window.devicePixelRatio : 1; }

  Module['canvasPixelRatio'] = function () { return deviceRatio() * scale; };

  Module['chalkdotsDrawingScale'] = function () {
    var canvas = Module['canvas'];
    return { scale: scale, pinned: pinned, auto: auto, ratio: deviceRatio(),
             width: canvas ? canvas.width : 0, height: canvas ? canvas.height : 0 };
  };

  // SDL sizes the canvas when the window's size changes; the canvas's laid-out size also
  // changes without that (the safe area on a turn, a browser's bars coming and going), and
  // then SDL is told as if the window had changed.
  if (typeof ResizeObserver === 'function' && Module['canvas']) {
    var seen = null;
    new ResizeObserver(function (entries) {
      var box = entries[entries.length - 1].contentRect;
      var now = box.width + 'x' + box.height;
      if (seen !== null && now !== seen) window.dispatchEvent(new Event('resize'));
      seen = now;
    }).observe(Module['canvas']);
  }

  // The canvas's backing store at full scale along axis 0 (across) or 1 (down), as SDL sizes
  // it (its laid-out size times the device's ratio, to the nearest pixel), where the scale
  // is below 1; 0 at full scale. The game lays out for that size, so that nothing on the
  // screen moves when the scale steps. Asked every frame: kept until the canvas changes.
  var layout = { key: '', size: [0, 0] };
  Module['chalkdotsLayoutSize'] = function (axis) {
    var canvas = Module['canvas'];
    if (scale === 1 || !canvas) return 0;
    var key = canvas.width + 'x' + canvas.height + '@' + scale + '/' + deviceRatio();
    if (key !== layout.key) {
      var box = canvas.getBoundingClientRect();
      layout = { key: key, size: [Math.max(1, Math.floor(box.width * deviceRatio() + 0.5)),
                                  Math.max(1, Math.floor(box.height * deviceRatio() + 0.5))] };
    }
    return layout.size[axis === 1 ? 1 : 0];
  };

  // False (and nothing changes) when the page parameter pinned the scale or s is no scale.
  Module['chalkdotsSetDrawingScale'] = function (s) {
    if (pinned || !(s > 0 && s <= 1)) return false;
    if (s !== scale) {
      scale = s;
      window.dispatchEvent(new Event('resize'));  // SDL sizes the canvas again
    }
    return true;
  };
})();
