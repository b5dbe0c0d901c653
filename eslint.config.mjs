// eslint's recommended rules for every script here, each kind of file with the globals it really
// has. The tooling lives in tools/browser (its lockfile pins it), so it is loaded from there.
import {createRequire} from 'node:module';

const require = createRequire(new URL('./tools/browser/package.json', import.meta.url));
const js = require('@eslint/js');
const globals = require('globals');

// What Emscripten gives a JavaScript library of the program's: its library object, its runtime's
// helpers and memory views, and the library's own objects ($Page, $Snapshot) by their names.
const emscriptenLibrary = Object.fromEntries([
  'mergeInto', 'LibraryManager', 'Module', 'Asyncify', 'ExitStatus', 'UTF8ToString', 'stringToNewUTF8', 'HEAPU8',
  'HEAP32', 'findWasmBinary', 'wasmBinaryFile', 'Page', 'Snapshot',
].map((name) => [name, 'readonly']));

export default [
  {ignores: ['**/node_modules/', 'build*/', 'out/']},
  js.configs.recommended,
  {
    // The page's scripts: classic scripts that share their top-level names (page.js says which).
    files: ['platform/backends/web/shell/*.js'],
    languageOptions: {sourceType: 'script', globals: globals.browser},
  },
  {
    files: ['platform/backends/web/page_library.js'],
    languageOptions: {sourceType: 'script', globals: {...globals.browser, ...emscriptenLibrary}},
  },
  {
    // A library function takes what the C side passes, used or not; and Emscripten 3.1.6's own parser
    // of library code predates a catch without a name.
    files: ['platform/backends/web/*_library.js'],
    rules: {'no-unused-vars': ['error', {args: 'none', caughtErrors: 'none'}]},
  },
  {
    // The service worker as the build fills it in (its files and version): the built page's, which
    // scripts/lint.sh names.
    files: ['**/site/sw.js'],
    languageOptions: {sourceType: 'script', globals: globals.serviceworker},
  },
  {
    // Tests, benchmarks and tools run under Node.js; some hand functions to the browser to run there.
    files: ['**/*.mjs'],
    languageOptions: {sourceType: 'module', globals: {...globals.node, ...globals.browser}},
  },
];
