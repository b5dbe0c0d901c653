// Brings the program in once the carried window is on screen and the page is idle: its start-up
// script, and its WebAssembly, compiled while it arrives (where the server does not call it
// application/wasm, or the browser cannot compile while downloading, once it is in). Taking them
// in while the page is read held up the window's first paint, and then the first tap on it.
// The WebAssembly's download starts earlier, as soon as the window's face is in: on a slow phone
// network it is most of the wait for the first answer, and the face, which the first paint waits
// for, no longer shares the line with it.
/* global shell, fontReady */
/* exported compiledProgram */
const downloadProgram = () => fetch('@PROGRAM@.wasm', {credentials: 'same-origin'});
const programDownload = fontReady.then(downloadProgram);
programDownload.catch(() => {});  // a failed download is told where it is compiled, below
const compiledProgram = new Promise((loaded) => {
  shell.whenShown(() => {
    const script = document.createElement('script');
    script.src = '@PROGRAM@.js';
    script.onerror = () => shell.fail(new Error(`${script.src} could not be loaded`));
    document.head.appendChild(script);
    const compileWhole = (response) => response.then((whole) => {
      if (!whole.ok) throw new Error(`${whole.url}: ${whole.status} ${whole.statusText}`);
      return whole.arrayBuffer();
    }).then((bytes) => WebAssembly.compile(bytes));
    // A failed streaming compilation has taken the first download's body: the file is asked for again.
    loaded(WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(programDownload).catch(() => compileWhole(downloadProgram()))
      : compileWhole(programDownload));
  });
});
