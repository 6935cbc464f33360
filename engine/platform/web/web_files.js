// Files handed to the user and taken from them, the browser's way: a download of a Blob
// through an <a download> (nothing leaves the page: the Blob's address is the page's own),
// and a file picker (<input type=file>). The program asks for a file while it handles a
// tap, so the picker opens on the tap's user activation; the answer waits here until the
// program's next frame takes it (Module.chalkdotsFileAnswer): the chosen bytes in the
// program's file system at PICKED, the words in the answer.
//
// A file larger than the program's cap is refused by its size, before a byte of it is
// read: a grown-up who picks a film by mistake does not fill the page's memory.
(function () {
  var PICKED = '/tmp/chalkdots-picked';
  var asked = null;  // { ask, answer }: the one open question
  var lastInput = null;  // its picker's input, kept until the next ask (a late event finds it there)

  function warn(text) { console.warn('chalkdots: ' + text); }
  function reason(e) { return (e && (e.message || e.name)) || String(e); }

  Module['chalkdotsOfferDownload'] = function (name, type, bytes) {
    try {
      var url = URL.createObjectURL(new Blob([bytes], { type: type }));
      var link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.hidden = true;
      document.body.appendChild(link);
      link.click();
      link.remove();
      // Some browsers read the Blob after click() returns: it goes once they surely have.
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
      return '';
    } catch (e) {
      warn('no download (' + reason(e) + ')');
      return reason(e);
    }
  };

  function settle(question, answer) {
    if (asked !== question) return;  // asked again since: this one was cancelled
    question.answer = answer;
  }

  function read(question, file, maxBytes) {
    var done = function (buffer) {
      var bytes = new Uint8Array(buffer);
      if (bytes.length > maxBytes) return settle(question, { result: 'toobig', words: file.name });
      try {
        FS.writeFile(PICKED, bytes);
      } catch (e) {
        return settle(question, { result: 'failed', words: 'the file could not be taken in (' + reason(e) + ')' });
      }
      settle(question, { result: 'chosen', words: file.name });
    };
    var failed = function (e) {
      settle(question, { result: 'failed', words: file.name + ' could not be read (' + reason(e) + ')' });
    };
    if (typeof file.arrayBuffer === 'function') return file.arrayBuffer().then(done, failed);
    var reader = new FileReader();
    reader.onload = function () { done(reader.result); };
    reader.onerror = function () { failed(reader.error); };
    reader.readAsArrayBuffer(file);
  }

  Module['chalkdotsChooseFile'] = function (ask, accept, maxBytes) {
    if (lastInput) lastInput.remove();
    lastInput = null;
    var question = { ask: ask, answer: null };
    asked = question;
    try {
      var input = document.createElement('input');
      input.type = 'file';
      input.accept = accept;
      input.hidden = true;
      lastInput = input;
      input.addEventListener('change', function () {
        var file = input.files && input.files[0];
        if (!file) return settle(question, { result: 'cancelled', words: '' });
        if (file.size > maxBytes) return settle(question, { result: 'toobig', words: file.name });
        read(question, file, maxBytes);
      });
      input.addEventListener('cancel', function () { settle(question, { result: 'cancelled', words: '' }); });
      document.body.appendChild(input);
      input.click();
    } catch (e) {
      settle(question, { result: 'failed', words: 'the browser did not open its file picker (' + reason(e) + ')' });
    }
  };

  // The answer to question `ask` once there is one (then it is forgotten), else null.
  Module['chalkdotsFileAnswer'] = function (ask) {
    if (!asked || asked.ask !== ask || !asked.answer) return null;
    var answer = asked.answer;
    asked = null;
    return answer;
  };
})();
