// The drawing scale. The canvas's backing store is its laid-out size times the device
// pixel ratio times this scale, to the nearest pixel (SDL asks Module.canvasPixelRatio on
// every resize): 1 draws every device pixel; a device too slow for that may draw fewer
// (chalkdotsSetDrawingScale, then the canvas is sized again). The page parameter
// `scale=S` (0 < S <= 1) pins the scale for the visit, so that a measurement or a test
// knows what it draws at; `scale=auto` lets it step with the frame rate
// (web_scale_steps.js); anything else there is warned about and drawn at full scale.
// Module.chalkdotsDrawingScale() reports { scale, pinned, ratio, width, height }.
(function () {
  var pinned = false;
  var scale = 1;
  var asked = null;
  try { asked = new URLSearchParams(location.search).get('scale'); } catch (e) { asked = null; }
  if (asked !== null && asked !== 'auto') {
    var s = Number(asked);
    if (asked !== '' && s > 0 && s <= 1) {
      scale = s;
      pinned = true;
    } else {
      console.warn('chalkdots: the page parameter scale=' + asked + ' is not a number above 0 and at most 1; drawing at full scale');
    }
  }

  function deviceRatio() { return window.devicePixelRatio > 0 ? window.devicePixelRatio : 1; }

  Module['canvasPixelRatio'] = function () { return deviceRatio() * scale; };

  Module['chalkdotsDrawingScale'] = function () {
    var canvas = Module['canvas'];
    return { scale: scale, pinned: pinned, ratio: deviceRatio(),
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
