// Brings in what the carried window's first paint does without. The program's WebAssembly is asked
// for once the window's face is in, the one file that paint waits for, and is compiled while it
// arrives (where the server does not call it application/wasm, or the browser cannot compile while
// downloading, once it is in): on a slow phone network its download is most of the wait for the
// program. The window's pictures and the program's start-up script follow once the window is on
// screen and the page is idle: taking them in while the page was read held up the window's first
// paint, and then the first tap on it.
/* global shell, fontReady */
/* exported compiledProgram */
shell.whenShown(() => {
  for (const picture of document.querySelectorAll('#program img[data-src]')) {
    picture.src = picture.dataset.src;
    delete picture.dataset.src;
  }
});
shell.whenShown(() => {
  const script = document.createElement('script');
  script.src = '@PROGRAM@.js';
  script.onerror = () => shell.fail(new Error(`${script.src} could not be loaded`));
  document.head.appendChild(script);
});
const compiledProgram = fontReady.then(() => {
  const download = () => fetch('@PROGRAM@.wasm', {credentials: 'same-origin'});
  const compileWhole = () => download().then((response) => {
    if (!response.ok) throw new Error(`${response.url}: ${response.status} ${response.statusText}`);
    return response.arrayBuffer();
  }).then((bytes) => WebAssembly.compile(bytes));
  return (WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(download())
    : Promise.reject(new Error('no streaming compilation'))).catch(compileWhole);
});
