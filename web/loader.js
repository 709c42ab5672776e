// Page shell loader: checks for WebGL 2, shows download progress for the
// program's .wasm and .data, and hands the page over to the program once it
// draws its first frame. The program's script is named by data-program.
(function () {
  'use strict';

  var script = document.currentScript;
  var program = script.getAttribute('data-program');
  var wasmUrl = program.replace(/\.js$/, '.wasm');
  var statusBox = document.getElementById('status');
  var statusFill = document.getElementById('status-fill');
  var statusText = document.getElementById('status-text');
  var failed = false;

  // The page's texts in the language the game will speak: this visit's
  // ?lang=, else the player's choice in the settings, else the browser's
  // first language with a table (by full code, then by its first part), else
  // English. The game chooses the same way (platform/ui/Localization).
  var loadingTexts = window.plomaLoadingTexts || {};
  function normalize(code) {
    var parts = String(code || '').split(/[-_.@]/);
    return parts[0].toLowerCase() + (parts[1] ? '-' + parts[1].toUpperCase() : '');
  }
  function codeFor(asked) {
    var wanted = normalize(asked);
    if (loadingTexts[wanted]) return wanted;
    var primary = wanted.split('-')[0];
    for (var known in loadingTexts) {
      if (known.split('-')[0] === primary) return known;
    }
    return null;
  }
  var language = null;
  var candidates = [new URLSearchParams(location.search).get('lang')];
  try { candidates.push(window.localStorage.getItem('Language')); } catch (e) { /* no storage here */ }
  candidates = candidates.concat(Array.prototype.slice.call(navigator.languages || [navigator.language]));
  for (var c = 0; c < candidates.length && !language; ++c) {
    if (candidates[c]) language = codeFor(candidates[c]);
  }
  language = language || 'en';
  document.documentElement.lang = language;
  function say(key, value) {
    var text = (loadingTexts[language] || {})[key] || (loadingTexts.en || {})[key] || key;
    return String(text).replace('{0}', value);
  }

  function showError(message) {
    failed = true;
    statusBox.hidden = false;
    statusBox.classList.add('error');
    statusText.textContent = message;
  }

  function setText(text) {
    if (!failed) statusText.textContent = text;
  }
  setText(say('loading.start'));

  // Long-press menus and the pinch and double-tap zoom of browsers that ignore
  // touch-action (iOS Safari) would pull the page away from the game.
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  ['gesturestart', 'gesturechange', 'gestureend'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); }, { passive: false });

  function hasWebGL2() {
    try {
      var gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return false;
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext(); // give the test context back at once
      return true;
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL2()) {
    showError(say('loading.noWebGL'));
    return;
  }

  // Progress counts the bytes of the two big downloads together.
  var parts = { wasm: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };
  function showProgress() {
    var loaded = parts.wasm.loaded + parts.data.loaded;
    var total = Math.max(parts.wasm.total + parts.data.total, loaded, 1);
    var percent = Math.floor(100 * loaded / total);
    statusFill.style.width = percent + '%';
    setText(say('loading.progress', percent));
  }

  function downloadFailed(what, reason) {
    showError(say('loading.downloadFailed', what + ': ' + reason));
  }

  // Fetches the module while counting its bytes; the counting stream still
  // lets the browser compile while the download runs.
  function fetchWasm() {
    return fetch(wasmUrl, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      // A compressed transfer announces the compressed length; progress is
      // capped by the bytes seen, so it only reads a little low.
      parts.wasm.total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || typeof ReadableStream !== 'function') return response;
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (chunk) {
            if (chunk.done) { controller.close(); return; }
            parts.wasm.loaded += chunk.value.byteLength;
            showProgress();
            controller.enqueue(chunk.value);
          });
        }
      });
      return new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
    });
  }

  function instantiate(response, imports) {
    if (typeof WebAssembly.instantiateStreaming === 'function') {
      return WebAssembly.instantiateStreaming(response, imports);
    }
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
  }

  // Offline play: the page names its service worker in data-offline. When a
  // newer build was installed behind the one that serves this page, the page
  // switches to it before loading anything and starts again, so a game is
  // always one build's files.
  function prepareOffline() {
    var worker = script.getAttribute('data-offline');
    if (!worker || !('serviceWorker' in navigator)) return Promise.resolve();
    var container = navigator.serviceWorker;
    return container.getRegistration().then(function (registration) {
      if (!registration || !registration.waiting || !container.controller) return undefined;
      return new Promise(function (resolve) {
        // Whenever the new build takes over, even after a slow worker let the
        // old one start, the page starts again in it: its later files would
        // come from the new build's cache.
        container.addEventListener('controllerchange', function () { location.reload(); });
        registration.waiting.postMessage({ type: 'ploma-update' });
        // Meanwhile a worker that is slow to take over leaves the game to the build at hand.
        setTimeout(resolve, 3000);
      });
    }).catch(function () {}).then(function () {
      // Registered once the game draws: the worker downloads the whole build
      // again to keep it, which would share the first visit's bandwidth.
      registerOffline = function () {
        container.register(worker).catch(function (error) {
          console.warn('Ploma cannot be kept for offline play here (' + (error.message || String(error)) + ')');
        });
      };
    });
  }
  var registerOffline = function () {};

  // One tab plays: the game's progress has one writer. A tab opened while
  // another plays says so and waits; it starts (reading the progress the
  // other kept) once that tab is closed. The lock is held for the page's life.
  function holdTheGame() {
    if (!navigator.locks) return Promise.resolve();
    return new Promise(function (resolve) {
      function play() {
        statusBox.classList.remove('elsewhere');
        setText(say('loading.start'));
        resolve();
        return new Promise(function () {});
      }
      navigator.locks.request('ploma-game', { ifAvailable: true }, function (lock) {
        if (lock) return play();
        statusBox.hidden = false;
        statusBox.classList.add('elsewhere');
        setText(say('loading.elsewhere'));
        navigator.locks.request('ploma-game', play);
        return null;
      });
    });
  }

  // The preferences also go to IndexedDB, whose writes with strict
  // durability are on disk once they complete: localStorage writes to disk
  // lazily, and a browser killed a few seconds after the page was hidden
  // brought back an older save. Read before the program starts, so that the
  // store can answer at once (the storage backend, LocalStoragePreferencesStore,
  // uses window.plomaDurable when it is there). Each value carries a stamp,
  // kept in localStorage beside its copy too, so the newer copy wins.
  function openDurableCopy() {
    if (!window.indexedDB) return Promise.resolve();
    return new Promise(function (resolve) {
      var done = false;
      function finish(copy) {
        if (done) return;
        done = true;
        if (copy) window.plomaDurable = copy;
        resolve();
      }
      // A store that does not answer leaves the game to localStorage alone.
      setTimeout(finish, 3000);
      try {
        var request = indexedDB.open('ploma', 1);
        request.onupgradeneeded = function () { request.result.createObjectStore('preferences'); };
        request.onerror = function () { finish(); };
        request.onsuccess = function () {
          var db = request.result;
          var values = new Map();
          var last = 0;
          var cursor = db.transaction('preferences').objectStore('preferences').openCursor();
          cursor.onerror = function () { finish(); };
          cursor.onsuccess = function () {
            var at = cursor.result;
            if (at) {
              values.set(at.key, at.value);
              last = Math.max(last, at.value.stamp || 0);
              at.continue();
              return;
            }
            finish({
              values: values,
              nextStamp: function () { last = Math.max(last + 1, Date.now()); return last; },
              put: function (key, text, stamp) {
                values.set(key, { text: text, stamp: stamp });
                write(function (store) { store.put({ text: text, stamp: stamp }, key); });
              },
              remove: function (key) {
                values.delete(key);
                write(function (store) { store.delete(key); });
              }
            });
          };
          function write(change) {
            try {
              var tx = db.transaction('preferences', 'readwrite', { durability: 'strict' });
              change(tx.objectStore('preferences'));
              tx.onabort = function () {
                console.warn('Ploma could not keep a copy in IndexedDB (' + (tx.error ? tx.error.name : 'aborted') + ')');
              };
            } catch (error) {
              console.warn('Ploma could not keep a copy in IndexedDB (' + error.name + ')');
            }
          }
        };
      } catch (error) {
        finish();
      }
    });
  }

  // Only the tab that plays asks a waiting build to take over: a tab that
  // waits its turn must not pull the playing one over to another build.
  holdTheGame().then(prepareOffline).then(openDurableCopy).then(start);

  function start() {
    var wasmResponse = fetchWasm();

    window.Module = {
      canvas: document.getElementById('canvas'),
      // The program decodes its own images; the data package need not wait
      // for the browser to decode each one first (it has no sounds either).
      noImageDecoding: true,
      noAudioDecoding: true,
      instantiateWasm: function (imports, receiveInstance) {
        wasmResponse
          .then(function (response) { return instantiate(response, imports); })
          .then(function (result) { receiveInstance(result.instance, result.module); })
          .catch(function (error) { downloadFailed(wasmUrl, error.message || String(error)); });
        return {}; // asynchronous: the exports arrive through receiveInstance
      },
      // The program's stderr: its errors stay errors on the console, the rest
      // (warnings, notes) are warnings.
      printErr: function (text) {
        if (/^error: /.test(text)) console.error(text);
        else console.warn(text);
      },
      setStatus: function (text) {
        // The data package reports "Downloading data... (loaded/total)".
        var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
        if (match) {
          parts.data.loaded = Number(match[1]);
          parts.data.total = Number(match[2]);
          showProgress();
        }
      },
      monitorRunDependencies: function (left) {
        if (left === 0) setText(say('loading.starting'));
      },
      onAbort: function (what) {
        showError(say('loading.stopped', what));
      },
      // Called by the program.
      plomaShowError: showError,
      plomaFirstFrame: function () {
        if (!failed) statusBox.hidden = true;
        registerOffline();
      }
    };

    var programScript = document.createElement('script');
    programScript.src = program;
    programScript.async = true;
    programScript.onerror = function () { downloadFailed(program, 'not found'); };
    document.body.appendChild(programScript);
  }
})();
