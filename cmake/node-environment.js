// Test programs under node see the process's environment, as a native test does.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process === 'object' && typeof ENV === 'object') Object.assign(ENV, process.env);
});
