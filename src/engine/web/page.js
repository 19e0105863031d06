// The page's side of the game (linked before emscripten's own code): the canvas, the loading bar,
// the data folder in IndexedDB, SVG art drawn by the browser, the first-frame promise and the
// window.zarnelo hook for tests. index.html sets nothing up itself but the elements.
'use strict';

// Where SDL_GetPrefPath puts the data folder in a browser; kept in IndexedDB.
const ZARNELO_DATA_ROOT = '/libsdl';

Module.canvas = document.getElementById('canvas');
// The game's command line from the address, one `arg` a word: index.html?arg=--seed&arg=7.
Module.arguments = new URLSearchParams(location.search).getAll('arg');

Module.setStatus = (text) => {
  // "Downloading data... (12/345)": the bar follows the bytes of the preloaded files.
  const bar = document.getElementById('progress');
  const match = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text);
  if (bar && match) bar.style.width = (100 * Number(match[1]) / Number(match[3])) + '%';
};

let firstFrameResolve;
const firstFrame = new Promise((resolve) => { firstFrameResolve = resolve; });
Module.zarneloFirstFrame = () => {
  document.body.classList.add('running');
  firstFrameResolve();
};

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir(ZARNELO_DATA_ROOT);
  FS.mount(IDBFS, {}, ZARNELO_DATA_ROOT);
  addRunDependency('zarnelo-data');
  FS.syncfs(true, (error) => {
    if (error) console.warn('warning: the saved data cannot be read: ' + error);
    removeRunDependency('zarnelo-data');
  });
  // A file of the data folder is saved by renaming its finished copy over it: each such rename
  // goes to IndexedDB at once, so a tab closed right after a save keeps it; so does a file removed
  // (a finished game's).
  let syncing = false, again = false;
  const sync = () => {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      if (error) console.warn('warning: the data cannot be saved: ' + error);
      syncing = false;
      if (again) { again = false; sync(); }
    });
  };
  const rename = FS.rename;
  FS.rename = (from, to) => {
    rename(from, to);
    if (to.startsWith(ZARNELO_DATA_ROOT + '/')) sync();
  };
  const unlink = FS.unlink;
  FS.unlink = (path) => {
    unlink(path);
    if (path.startsWith(ZARNELO_DATA_ROOT + '/')) sync();
  };
});

// Full screen for the whole page: the canvas fills it, and SDL follows the page's new size as after
// any resize. Browsers allow it only shortly after a gesture, which the frame that read the key is.
Module.zarneloToggleFullscreen = () => {
  const leaving = !!document.fullscreenElement;
  const failed = (error) => console.warn(
    `warning: The window could not go ${leaving ? 'back from full screen' : 'full screen'}: ${error.message}`);
  if (leaving) document.exitFullscreen().catch(failed);
  else if (!document.fullscreenEnabled) failed(new Error('the browser does not offer it'));
  else document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(failed);
};

// A share (WebShare.cpp): the browser's share sheet where it has one, the picture (a file of the
// data folder) attached where it takes files; else the text on the clipboard. Both need the
// gesture that asked for it, which lasts a few seconds: the game waits at most that for its picture.
// The lines are the game's log, as its own reach the console.
Module.zarneloShare = (title, text, file) => {
  const log = (line) => console.warn(line);
  const failed = (error) => log(`error: Cannot share "${title}": ${error.message}`);
  if (navigator.share) {
    const data = { title, text };
    if (file && FS.analyzePath(file).exists) {
      const name = file.slice(file.lastIndexOf('/') + 1);
      const type = /\.jpe?g$/i.test(name) ? 'image/jpeg' : 'image/png';
      const files = [new File([FS.readFile(file)], name, { type })];
      if (!navigator.canShare || navigator.canShare({ files })) data.files = files;
    }
    navigator.share(data).then(
      () => log(`info: Share "${title}": through the browser's share sheet`),
      // The player closing the sheet is no failure.
      (error) => (error.name === 'AbortError' ? log(`info: Share "${title}": cancelled`) : failed(error)));
  } else if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(
      () => log(`info: Share "${title}": the text is on the clipboard`), failed);
  } else {
    failed(new Error('the browser has neither a share sheet nor a clipboard for the page'));
  }
};

// A still screen runs no frames (WebRun.cpp): the game's frame loop sleeps until any input, a change
// of the page (its size, focus, visibility or full screen), or the timer for what is due next (ms;
// none when negative). A pad says nothing by itself: while one is connected the sleep looks at its
// state once an animation frame. While art is being drawn (below) the screen is not still: the
// frames go on, each covering its time, until the art is there; the sleep answers false.
const zarneloSleeper = (() => {
  let sleeping = false, timer = 0;
  const wake = () => {
    if (!sleeping) return;
    sleeping = false;
    clearTimeout(timer);
    Module._zarnelo_wake();
  };
  const padStamps = () => Array.from(navigator.getGamepads ? navigator.getGamepads() : [], (p) => (p ? p.timestamp : 0)).join();
  const watchPads = (stamps) => {
    if (!sleeping || !stamps.replace(/[0,]/g, '')) return;
    requestAnimationFrame(() => (padStamps() === stamps ? watchPads(stamps) : wake()));
  };
  const listen = (target, kinds) => {
    for (const kind of kinds) target.addEventListener(kind, wake, { capture: true, passive: true });
  };
  listen(window, ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
    'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'focus', 'blur',
    'gamepadconnected', 'gamepaddisconnected']);
  listen(document, ['visibilitychange', 'fullscreenchange']);
  return {
    wake,
    sleep(ms) {
      if (Module.zarneloArt.drawing > 0) return false;
      sleeping = true;
      if (ms >= 0) timer = setTimeout(wake, ms);
      watchPads(padStamps());
      return true;
    },
  };
})();
Module.zarneloSleep = zarneloSleeper.sleep;

// SVG documents by number, drawn by the browser at each size asked for. A drawing takes a few
// frames; its pixels wait here until the game asks again.
Module.zarneloArt = (() => {
  const documents = new Map();
  let next = 1;
  const key = (w, h, x, y, rw, rh) => [w, h, x, y, rw, rh].join(',');
  return {
    drawing: 0, // drawings under way
    parse(bytes, heap, at) {
      const text = new TextDecoder().decode(bytes);
      const svg = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
      if (!svg || svg.nodeName !== 'svg') return 0;
      let width = parseFloat(svg.getAttribute('width')), height = parseFloat(svg.getAttribute('height'));
      const viewBox = (svg.getAttribute('viewBox') || '').split(/[\s,]+/).map(Number);
      if (!(width > 0 && height > 0) && viewBox.length === 4) [width, height] = [viewBox[2], viewBox[3]];
      if (!(width > 0 && height > 0)) return 0;
      heap[at] = width;
      heap[at + 1] = height;
      const url = URL.createObjectURL(new Blob([bytes], { type: 'image/svg+xml' }));
      const id = next++;
      documents.set(id, { url, width, height, image: null, sizes: new Map() });
      return id;
    },
    pixels(id, w, h, x, y, rw, rh, out) {
      const doc = documents.get(id);
      if (!doc) return 0;
      const k = key(w, h, x, y, rw, rh);
      const entry = doc.sizes.get(k);
      if (entry && entry.pixels) {
        HEAPU8.set(entry.pixels, out);
        doc.sizes.delete(k); // the game keeps its own texture of it
        return 1;
      }
      if (!entry) {
        doc.sizes.set(k, { pixels: null });
        this.draw(doc, k, w, h, x, y, rw, rh);
      }
      return 0;
    },
    async draw(doc, k, w, h, x, y, rw, rh) {
      ++this.drawing;
      try {
        if (!doc.image) {
          doc.image = new Image();
          doc.image.src = doc.url;
        }
        await doc.image.decode();
        const canvas = new OffscreenCanvas(w, h);
        const context = canvas.getContext('2d');
        // The document at its own size scaled so the region fills the w x h pixels.
        const sx = w / rw, sy = h / rh;
        context.setTransform(sx, 0, 0, sy, -x * sx, -y * sy);
        context.drawImage(doc.image, 0, 0, doc.width, doc.height);
        const entry = doc.sizes.get(k);
        if (entry) entry.pixels = context.getImageData(0, 0, w, h).data;
      } finally {
        --this.drawing;
      }
    },
    forget(id) {
      const doc = documents.get(id);
      if (doc) URL.revokeObjectURL(doc.url);
      documents.delete(id);
    },
  };
})();

// What tests drive the page through: the first-frame promise, the text --dump-state writes (""
// without a table on the screen), the topmost window's name ("menu", "map", "game", ...), and an
// address opened as the game opens its links (true), or refused as they would be (false).
const readProbe = (name) => () => (runtimeInitialized ? Module.ccall(name, 'string', [], []) : '');
window.zarnelo = {
  firstFrame,
  dumpState: readProbe('zarnelo_dump_state'),
  windowName: readProbe('zarnelo_window_name'),
  openURL: (url) => runtimeInitialized && Module.ccall('zarnelo_open_url', 'number', ['string'], [url]) === 1,
};

// Browsers start sound only after a gesture: the first touch, click or key resumes it. AL is emscripten's
// OpenAL, which the game's sound device opened one AudioContext on.
const resumeAudio = () => {
  const contexts = (typeof AL !== 'undefined' && AL.contexts) || {};
  for (const id in contexts) {
    const context = contexts[id] && contexts[id].audioCtx;
    if (context && context.state === 'suspended') context.resume();
  }
};
// A finger activates the page only when it lifts (touchend), a mouse button when it goes down.
for (const kind of ['pointerdown', 'touchend', 'keydown'])
  window.addEventListener(kind, resumeAudio, { capture: true, passive: true });
