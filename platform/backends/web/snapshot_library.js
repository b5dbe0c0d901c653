// The page side of the browser backend as the build runs the program under Node.js, to write the
// window as it is at start into the page (see WebSite.cmake): the window's markup goes to the file
// named on the command line; beside it, FILE.shown.html is the same window with its pictures as
// files of their own (in FILE.files/), for the page to show from its first paint. The program
// stops once its window is up.
// The C++ side is the browser's own; only what it asks of the page differs.
mergeInto(LibraryManager.library, {
  $Snapshot: {
    fail: function(message) {
      process.stderr.write('The window could not be written into the page: ' + message + '\n');
      process.exit(1);
    },
    markup: '',
    pictures: [],
    // A JPEG's width and height, from its frame header.
    jpegSize: function(bytes) {
      let at = 2;
      while (at + 9 < bytes.length) {
        if (bytes[at] !== 0xFF) {
          at++;
          continue;
        }
        const marker = bytes[at + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker !== 0xC4 && marker !== 0xC8 && marker !== 0xCC)
          return [bytes.readUInt16BE(at + 7), bytes.readUInt16BE(at + 5)];
        at += 2 + bytes.readUInt16BE(at + 2);
      }
      Snapshot.fail('a picture that is no JPEG');
    },
  },

  kuchtiklo_decimal_separator: function() { return 46; },

  kuchtiklo_program_name__deps: ['$stringToNewUTF8'],
  kuchtiklo_program_name: function() { return stringToNewUTF8('/project1.wasm'); },

  kuchtiklo_show_window__deps: ['$Snapshot'],
  kuchtiklo_show_window: function(caption, markup, focus) {
    if (!process.argv[2]) Snapshot.fail('no output file named');
    Snapshot.markup = UTF8ToString(markup);
  },

  kuchtiklo_set_picture__deps: ['$Snapshot'],
  kuchtiklo_set_picture: function(handle, jpeg, size) {
    const bytes = Buffer.from(HEAPU8.subarray(jpeg, jpeg + size));
    Snapshot.pictures.push({handle: handle, bytes: bytes, size: Snapshot.jpegSize(bytes)});
  },

  // Autosized labels keep no size in the markup; their text shows all the same.
  kuchtiklo_text_extent: function(font, text, size) {
    HEAP32[size >> 2] = 0;
    HEAP32[(size >> 2) + 1] = 0;
  },

  // Nothing changes the window between its showing and the start of the event loop: there the run ends.
  kuchtiklo_set_bounds: function(handle, left, top, width, height) {},
  kuchtiklo_set_text: function(handle, text) {},
  kuchtiklo_announce: function(region, text) {},
  kuchtiklo_text__deps: ['$stringToNewUTF8'],
  kuchtiklo_text: function(handle) { return stringToNewUTF8(''); },
  kuchtiklo_yield: function() {},
  kuchtiklo_ready__deps: ['$Snapshot'],
  kuchtiklo_ready: function() {
    const fs = require('fs');
    const file = process.argv[2];
    const files = file + '.files';
    fs.rmSync(files, {recursive: true, force: true});
    fs.mkdirSync(files);
    let shown = Snapshot.markup;
    Snapshot.pictures.forEach(function(picture) {
      const name = 'picture-' + picture.handle + '.jpg';
      fs.writeFileSync(files + '/' + name, picture.bytes);
      const element = shown.indexOf('data-handle="' + picture.handle + '"');
      const img = shown.indexOf('<img alt="">', element);
      if (element < 0 || img < 0) Snapshot.fail('no picture element for handle ' + picture.handle);
      shown = shown.slice(0, img) + '<img alt="" src="' + name + '" width="' + picture.size[0] + '" height="' +
          picture.size[1] + '">' + shown.slice(img + '<img alt="">'.length);
    });
    fs.writeFileSync(file, Snapshot.markup);
    fs.writeFileSync(file + '.shown.html', shown);
    process.exit(0);
  },
  kuchtiklo_wait_for_click__deps: ['$Snapshot'],
  kuchtiklo_wait_for_click: function() { Snapshot.fail('the program waited for a click'); },

  kuchtiklo_show_error__deps: ['$Snapshot'],
  kuchtiklo_show_error: function(text, caption, withCancel) { Snapshot.fail(UTF8ToString(text)); },
  kuchtiklo_end__deps: ['$Snapshot'],
  kuchtiklo_end: function(code) { Snapshot.fail('the program ended with exit code ' + code); },
});
