// The browser's decimal separator, for the program's numbers: "1.5" written in the page's language
// shows it. The browser loads its number data on first use, which holds its thread up, so it is
// read in a worker once the window is up (the data is then in for the page's own thread too),
// while the program waits for the user. The worker is told the page's language rather than asking
// its own navigator, which a browser's language setting for one page (a test tool's, an embedding
// app's) may not reach.
/* global shell */
{
  const read = (language) => {
    const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
    return part ? part.value : '.';
  };
  let separator;  // once read

  shell.decimalSeparator = () => {
    if (typeof separator !== 'string') separator = read(navigator.language);
    return separator;
  };

  shell.readDecimalSeparatorAside = () => {
    try {
      const source = `postMessage((${read.toString()})(${JSON.stringify(navigator.language)}));`;
      const url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
      const worker = new Worker(url);
      URL.revokeObjectURL(url);
      worker.onmessage = (event) => {
        if (separator === undefined) separator = event.data;
        worker.terminate();
      };
      worker.onerror = () => worker.terminate();
    } catch {
      // No worker here: the separator is read when the program first needs it.
    }
  };
}
