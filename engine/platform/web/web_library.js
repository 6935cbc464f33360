// Library functions of the program's JavaScript that the page does its own way.
mergeInto(LibraryManager.library, {
  // SDL hands its AudioContext to this, which would resume it once, on the first
  // touchstart, mousedown or keydown, and then stop listening: a touchstart gives no
  // activation on iOS or in Gecko, so that one try fails and sound stays off. The page
  // resumes it in every input that gives activation instead (web_sound.js).
  $autoResumeAudioContext: function (ctx, elements) {},
});
