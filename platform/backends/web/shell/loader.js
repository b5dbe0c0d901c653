// Brings the program in once the carried window is on screen and the page is idle: its start-up
// script, and its WebAssembly, compiled while it arrives (where the server does not call it
// application/wasm, or the browser cannot compile while downloading, once it is in). Taking them
// in while the page is read held up the window's first paint, and then the first tap on it.
/* global shell */
/* exported compiledProgram */
const compiledProgram = new Promise((loaded) => {
  shell.whenShown(() => {
    const script = document.createElement('script');
    script.src = '@PROGRAM@.js';
    script.onerror = () => shell.fail(new Error(`${script.src} could not be loaded`));
    document.head.appendChild(script);
    const download = () => fetch('@PROGRAM@.wasm', {credentials: 'same-origin'});
    const compileWhole = () => download().then((response) => {
      if (!response.ok) throw new Error(`${response.url}: ${response.status} ${response.statusText}`);
      return response.arrayBuffer();
    }).then((bytes) => WebAssembly.compile(bytes));
    loaded((WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(download())
      : Promise.reject(new Error('no streaming compilation'))).catch(compileWhole));
  });
});
