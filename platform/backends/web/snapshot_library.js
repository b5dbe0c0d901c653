// The page side of the browser backend as the build runs the program under Node.js, to write the
// window as it is at start into the page (see WebSite.cmake): the window's markup goes to the file
// named on the command line, without its picture, and the program stops once its window is up.
// The C++ side is the browser's own; only what it asks of the page differs.
mergeInto(LibraryManager.library, {
  $Snapshot: {
    fail: function(message) {
      process.stderr.write('The window could not be written into the page: ' + message + '\n');
      process.exit(1);
    },
  },

  kuchtiklo_decimal_separator: function() { return 46; },

  kuchtiklo_program_name__deps: ['$stringToNewUTF8'],
  kuchtiklo_program_name: function() { return stringToNewUTF8('/project1.wasm'); },

  kuchtiklo_show_window__deps: ['$Snapshot'],
  kuchtiklo_show_window: function(caption, markup, focus) {
    const file = process.argv[2];
    if (!file) Snapshot.fail('no output file named');
    require('fs').writeFileSync(file, UTF8ToString(markup));
  },

  // The picture comes with the program, which keeps the page's own size down.
  kuchtiklo_set_picture: function(handle, jpeg, size) {},

  // Autosized labels keep no size in the markup; their text shows all the same.
  kuchtiklo_text_extent: function(font, text, size) {
    HEAP32[size >> 2] = 0;
    HEAP32[(size >> 2) + 1] = 0;
  },

  // Nothing changes the window between its showing and the start of the event loop: there the run ends.
  kuchtiklo_set_bounds: function(handle, left, top, width, height) {},
  kuchtiklo_set_text: function(handle, text) {},
  kuchtiklo_text__deps: ['$stringToNewUTF8'],
  kuchtiklo_text: function(handle) { return stringToNewUTF8(''); },
  kuchtiklo_ready: function() { process.exit(0); },
  kuchtiklo_wait_for_click__deps: ['$Snapshot'],
  kuchtiklo_wait_for_click: function() { Snapshot.fail('the program waited for a click'); },

  kuchtiklo_show_error__deps: ['$Snapshot'],
  kuchtiklo_show_error: function(text, caption, withCancel) { Snapshot.fail(UTF8ToString(text)); },
  kuchtiklo_end__deps: ['$Snapshot'],
  kuchtiklo_end: function(code) { Snapshot.fail('the program ended with exit code ' + code); },
});
