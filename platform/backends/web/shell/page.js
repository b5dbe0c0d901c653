// The page around the program: its own state, in `shell`, and what the page and the program's
// JavaScript library (page_library.js) ask of each other. The build inlines each of the page's
// scripts into index.html, in the order it lists them.
//
// The contract between the page and the library, in the order things happen:
// - The page's markup carries the window as the program shows it at start (#program > .frame), and
//   that window's markup as text (#carried-window), for the program to check that it is its own.
//   #waiting, #update, #failed and #ended are the page's notices; #error is the program's error box.
// - The page sets `Module` before the program's script loads, with Emscripten's hooks:
//   `instantiateWasm` hands over the program compiled while it downloaded (loader.js), `onAbort`
//   says the program could not run, and `onRuntimeInitialized` calls the program's entry
//   `Module._kuchtiklo_start` once the window's face and the page's elements are in.
// - The library calls these of `shell`:
//   - `takeOver()` as the program shows its window; from then on the program answers presses.
//     It returns the ids of the buttons pressed before, each once, for the program to press.
//   - `fitWindow()` once it has put a window of its own in the carried one's place (layout.js).
//   - `started()` once the window takes input, or the program has ended (offline.js).
//   - `whenShown(work)` for work that can wait until the page has painted and is idle.
// - The library sets `<html data-state>`: `loading` until the program runs, then `running`, and
//   `ended` once it has ended; the page sets `failed` where the program could not run.
const shell = {
  takenOver: false,      // the program answers the window's presses
  earlyPresses: new Set(),  // ids of buttons pressed while the program loaded
  faceIn: false,         // the window's face is loaded: texts can be measured in it
  fitPending: false,     // a fit is asked for in the next frame
  watched: null,         // the controls whose sizes are watched while the window stands as designed
  styleWatcher: null,    // sees style sheets come and go
  sizeWatcher: null,     // sees the watched controls change size
  shownWork: null,       // work waiting for the page's first paint, in order
  offlineCopy: false,    // the service worker has been asked for

  // The program could not be loaded or stopped on a fault of its own: the page says so.
  fail(reason) {
    console.error(reason);
    if (document.documentElement.dataset.state === 'ended') return;
    document.documentElement.dataset.state = 'failed';
    whenPageRead(() => {
      document.getElementById('failed').hidden = false;
      document.getElementById('program').inert = true;  // nothing would answer it
    });
  },

  takeOver() {
    shell.takenOver = true;
    const pressed = [...shell.earlyPresses];
    shell.earlyPresses.clear();
    document.getElementById('waiting').textContent = '';
    return pressed;
  },

  // Runs `work` once the page has shown its first text or picture and is idle: what can wait for
  // that would otherwise hold up the browser's drawing of the window. Each piece of work has an
  // idle period of its own, so that together they never make one long task.
  whenShown(work) {
    const idle = window.requestIdleCallback || ((callback) => setTimeout(callback, 1));
    shell.shownWork = (shell.shownWork || new Promise((shown) => {
      try {
        new PerformanceObserver((list) => {
          if (list.getEntriesByName('first-contentful-paint').length) shown();
        }).observe({type: 'paint', buffered: true});
      } catch (error) {
        // No paint timing in this browser: the time-out below stands in.
      }
      setTimeout(shown, 3000);
    })).then(() => new Promise((done) => idle(() => {
      try {
        work();
      } finally {
        done();
      }
    })));
  },
};

// Runs `work` once the page's elements are there.
function whenPageRead(work) {
  if (document.readyState === 'loading') addEventListener('DOMContentLoaded', work);
  else work();
}

// The window is measured in its own face, so the program starts once that face is in, and builds
// it once the page's elements are there.
const fontReady = document.fonts.load('italic bold 19px "@WEB_FONT_FAMILY@"').catch(() => {});
const pageReady = new Promise(whenPageRead);

// Emscripten reads `Module` from the page: a global of its own, which its script declares again.
window.Module = {
  instantiateWasm(imports, receiveInstance) {
    compiledProgram.then((module) => WebAssembly.instantiate(module, imports))
      .then((instance) => receiveInstance(instance), shell.fail);
    return {};
  },
  onAbort: shell.fail,
  // The program starts in a task of its own: after the runtime's start, which ends in the same
  // task as the WebAssembly's instantiation, the page gets a turn (a key typed meanwhile lands first).
  onRuntimeInitialized() {
    Promise.all([fontReady, pageReady]).then(() => setTimeout(() => Module._kuchtiklo_start()));
  },
};
