// The page around the program: its own state, in `shell`, and what the page's scripts and the
// program's JavaScript library (page_library.js) share. The build inlines each of the page's scripts
// into index.html, in the order it lists them; each is a classic script, so what one declares at its
// top level the others see.
//
// The page's markup carries the window as the program shows it at start (#program > .frame), and
// that window's markup as text (#carried-window), for the program to compare with its own.
// #waiting, #update, #failed and #ended are the page's notices; #error is the program's error box.
//
// What the scripts share, by who declares it:
// - page.js: `shell` (below); `whenPageRead(work)`; `fontReady` and `pageReady`, promises of the
//   window's face and of the page's elements; `Module`, with Emscripten's hooks: `instantiateWasm`
//   hands over the program compiled while it downloaded, `onAbort` says the program could not run,
//   and `onRuntimeInitialized` calls the program's entry `Module._kuchtiklo_start` once the face
//   and the elements are in.
// - layout.js: `shell.fitWindow()`, which the library calls once it has put a window of its own in
//   the carried one's place.
// - window.js: `shell.showWindow(caption, markup, focusHandle)`, which the library calls as the
//   program shows its window (from then on the program answers presses), and
//   `shell.programEnded(code)`, once it has ended.
// - error_box.js: `shell.showError(caption, message, withCancel)`, the program's error box.
// - number_format.js: `shell.decimalSeparator()`, and `shell.readDecimalSeparatorAside()`, which
//   the library runs once the window is up.
// - loader.js: `compiledProgram`, a promise of the program's compiled WebAssembly.
// - offline.js: `shell.started()`, which the library calls once the window takes input, or the
//   program has ended.
// - The library calls `shell.whenShown(work)` for work that can wait until the page has painted.
//
// What the page shows of the program's state, for people and for tests alike: `<html data-state>`
// is `loading` until the program runs, then `running` (the library sets it), `ended` once it has
// ended, or `failed` where it could not run. Once it has ended, #ended's <output> holds its exit code.
/* exported shell, whenPageRead, fontReady */
const shell = {
  takenOver: false,      // the program answers the window's presses
  earlyPresses: new Set(),  // ids of buttons pressed while the program loaded
  faceIn: false,         // the window's face is loaded: texts can be measured in it
  fitPending: false,     // a fit is asked for in the next frame
  designedControls: null,  // while the window flows as a column: its controls, to stand as designed again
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

  // Runs `work` once the page has shown its first text or picture and is idle: what can wait for
  // that would otherwise hold up the browser's drawing of the window. Each piece of work has an
  // idle period of its own, so that together they never make one long task. While the page still
  // loads, Chromium may give it no idle period for long after the first paint, which would hold the
  // program back: the work waits for one only briefly.
  whenShown(work) {
    const idleWaitMs = 100;
    const paintWaitMs = 3000;  // where the browser reports no paint, the work runs all the same
    const idle = window.requestIdleCallback
      ? (callback) => requestIdleCallback(callback, {timeout: idleWaitMs})
      : (callback) => setTimeout(callback, 1);
    shell.shownWork = (shell.shownWork || new Promise((shown) => {
      try {
        new PerformanceObserver((list) => {
          if (list.getEntriesByName('first-contentful-paint').length) shown();
        }).observe({type: 'paint', buffered: true});
      } catch {
        // No paint timing in this browser: the time-out below stands in.
      }
      setTimeout(shown, paintWaitMs);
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
const fontReady = document.fonts.load('@WEB_FONT_STYLE@ @WEB_FONT_WEIGHT@ 1em "@WEB_FONT_FAMILY@"').catch(() => {});
const pageReady = new Promise(whenPageRead);

// Emscripten reads `Module` from the page: a global of its own, which its script declares again.
/* global compiledProgram */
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
    Promise.all([fontReady, pageReady]).then(() => setTimeout(() => window.Module._kuchtiklo_start()));
  },
};
