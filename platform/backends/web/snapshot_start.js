// The build's run starts the program as soon as it can: there is no page to wait for. The
// WebAssembly is read from beside the script (Node's fetch takes no file names).
Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
Module['onRuntimeInitialized'] = function() { Module['_kuchtiklo_start'](); };
