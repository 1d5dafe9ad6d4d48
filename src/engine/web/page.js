// The page's side of the web platform layer, run before the program starts: the saves kept in the
// browser's storage and held by one tab at a time, sound started by the first touch, the phone's
// back gesture as the Esc key, and leaving the page when the game ends. (The page itself asks for
// full screen on the first tap.)
(function () {
  'use strict';
  // SDL keeps its save folder (SDL_GetPrefPath) under /libsdl: that folder lives in IndexedDB.
  var savesRoot = '/libsdl';
  var lockName = 'minodungeon-saves';
  var ended = false;

  function asList(hook) {
    if (!Module[hook]) Module[hook] = [];
    else if (typeof Module[hook] === 'function') Module[hook] = [Module[hook]];
    return Module[hook];
  }

  // A line over the game for what the player must know before it can start.
  function showNotice(text) {
    var box = document.createElement('div');
    box.setAttribute('role', 'alert');
    box.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
      'padding:2em;background:#14121c;color:#f2ead8;font:bold 1.2em sans-serif;text-align:center;' +
      'white-space:pre-line;z-index:10';
    box.textContent = text;
    document.body.appendChild(box);
  }

  // Whether this tab may hold the saves: the browser's lock where it has one (a secure page);
  // served over plain http to a phone, asking the other tabs of the game whether one is open.
  function takeSavesLock(done) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
        done(!!lock);
        if (lock) return new Promise(function () {});  // held until the tab goes
      }).catch(function () { done(true); });
      return;
    }
    if (typeof BroadcastChannel !== 'function') return done(true);
    var channel = new BroadcastChannel(lockName), answered = false, refused = false;
    channel.onmessage = function (e) {
      if (e.data === 'who' && !refused) channel.postMessage('here');
      else if (e.data === 'here') answered = true;
    };
    channel.postMessage('who');
    setTimeout(function () {
      refused = answered;
      if (refused) channel.close();
      done(!refused);
    }, 250);
  }

  asList('preRun').push(function () {
    FS.mkdir(savesRoot);
    FS.mount(IDBFS, {}, savesRoot);
    addRunDependency('mino-saves');
    FS.syncfs(true, function (error) {
      if (error) {
        // Unread, the stored saves must not be overwritten by an empty folder's flush: without a
        // save folder every save fails and the player is told so.
        console.error('minodungeon: the saves in the browser cannot be read: ' + error);
        FS.unmount(savesRoot);
        FS.rmdir(savesRoot);
        FS.writeFile(savesRoot, '');
        Module.minoSavesUnreadable = true;
      } else {
        watchFlushes(IDBFS.dbs[savesRoot]);
      }
      removeRunDependency('mino-saves');
    });
    addRunDependency('mino-lock');
    takeSavesLock(function (held) {
      Module.minoSavesHeldElsewhere = !held;
      removeRunDependency('mino-lock');
    });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  });

  // One flush at a time; writes made meanwhile go with the next one. A flush that fails is counted
  // in Module.minoFailedFlushes, which the game takes to tell the player as a failed save.
  var flush = null, flushAgain = false;  // flush: the one under way, with the first error seen
  Module.minoFlushSaves = function () {
    if (Module.minoSavesUnreadable) return;
    if (flush) { flushAgain = true; return; }
    var current = flush = { error: null };
    FS.syncfs(false, function (error) { flushEnded(current, error || current.error); });
  };

  function flushEnded(which, error) {
    if (which !== flush) return;
    flush = null;
    if (error) {
      console.error('minodungeon: the saves could not be stored in the browser: ' + error);
      Module.minoFailedFlushes = (Module.minoFailedFlushes || 0) + 1;
    }
    if (flushAgain) { flushAgain = false; Module.minoFlushSaves(); }
  }

  // IDBFS calls a flush back without an error when one of its writes fails, and never when the
  // browser aborts its transaction at the commit (the storage quota reached, the storage cleared):
  // the connection sees both, as its requests' errors and its transactions' aborts bubble up to it.
  function watchFlushes(db) {
    db.addEventListener('error', function (e) {
      if (flush && !flush.error) flush.error = e.target.error || 'a write failed';
    });
    db.addEventListener('abort', function (e) {
      if (!flush) return;
      FS.syncFSRequests--;  // the sync that will never call back
      flushEnded(flush, flush.error || e.target.error || 'the write was aborted');
    });
  }

  Module.minoRefuseSecondTab = function () {
    ended = true;
    showNotice('미노 던전이 다른 탭에서 이미 실행 중입니다.\n그 탭을 닫고 이 페이지를 새로 고쳐 주세요.');
  };

  // Browsers start sound only after a touch or a key; SDL resumes on some events, these cover the
  // rest (a phone's touchend). Nothing waits for it.
  function resumeSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running' && context.resume) context.resume().catch(function () {});
  }
  ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });

  // The back gesture or key of a phone goes back in the page's history: one step is kept for the
  // game, whose Esc asks before it quits.
  function pressEscape() {
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27 }));
    });
  }
  asList('postRun').push(function () {
    if (ended) return;
    history.pushState({ minoGame: true }, '');
    window.addEventListener('popstate', function () {
      if (ended) return;
      history.pushState({ minoGame: true }, '');
      pressEscape();
    });
  });

  // The player quit: leave the page as a phone's app would close.
  Module.minoEnded = function () {
    ended = true;
    history.go(-2);
    setTimeout(function () { window.close(); }, 300);
  };
})();
