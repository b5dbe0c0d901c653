// The program's side of the page: the window's elements by handle, the clicks the event loop waits
// for, and the calls the browser backend makes into the page, which the page's own scripts
// (shell/) carry out where they concern the page: showing the window, the error box, the end.
// What it asks of the page around it (`shell`) is written down in shell/page.js.
/* global shell */
mergeInto(LibraryManager.library, {
  $Page: {
    elements: [],      // the window's controls by handle (1, 2, …)
    clicks: [],        // handles of clicked buttons not yet dispatched
    wake: null,        // resumes the event loop when a click arrives
    ended: false,
    measure: null,     // a canvas context that measures text in a control's font
    told: null,        // the live region that last spoke, and the text it is about to take
    marked: false,     // whether the next text told ends in a no-break space
    // Empties the live region. When a modal box closes, Chromium exposes the window anew and a
    // screen reader takes the region's text as new: the last answer would be heard again after OK,
    // as if it answered the input the box refused.
    silence: function() {
      if (!this.told) return;
      clearTimeout(this.told.timer);
      this.told.region.textContent = '';
      this.told = null;
    },
    // Resumes the suspended program; its end (Halt) unwinds it with ExitStatus, which is no error.
    resume: function(wakeUp, value) {
      try {
        wakeUp(value);
      } catch (error) {
        if (!(error instanceof ExitStatus)) throw error;
      }
    },
    click: function(handle) {
      if (this.ended) return;
      this.clicks.push(handle);
      const wake = this.wake;
      this.wake = null;
      if (wake) wake();
    },
  },

  kuchtiklo_decimal_separator: function() {
    const separator = shell.decimalSeparator();
    return separator.length === 1 && separator.charCodeAt(0) < 0x80 ? separator.charCodeAt(0) : 46;
  },

  kuchtiklo_program_name__deps: ['$stringToNewUTF8'],
  kuchtiklo_program_name: function() {
    // The program's file as the page loads it: what an executable's path is on the desktop.
    // Emscripten 3.1.69 (Debian 13) names that file only when it fetches it, through findWasmBinary.
    const file = typeof findWasmBinary === 'function' ? findWasmBinary() : wasmBinaryFile;
    return stringToNewUTF8(new URL(file, location.href).pathname);
  },

  // The page puts the window in (shell/window.js); the program answers its buttons from then on,
  // first those pressed while it loaded.
  kuchtiklo_show_window__deps: ['$Page'],
  kuchtiklo_show_window: function(caption, markup, focus) {
    const {frame, pressedEarly} = shell.showWindow(UTF8ToString(caption), UTF8ToString(markup), focus);
    for (const element of frame.querySelectorAll('[data-handle]')) {
      const handle = Number(element.dataset.handle);
      Page.elements[handle] = element;
      if (element instanceof HTMLButtonElement) element.addEventListener('click', () => Page.click(handle));
    }
    for (const element of Page.elements) {
      if (!(element instanceof HTMLButtonElement) || !pressedEarly.includes(element.id)) continue;
      element.removeAttribute('aria-busy');
      Page.click(Number(element.dataset.handle));
    }
  },

  kuchtiklo_set_bounds__deps: ['$Page'],
  kuchtiklo_set_bounds: function(handle, left, top, width, height) {
    const style = Page.elements[handle].style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  kuchtiklo_set_text__deps: ['$Page'],
  kuchtiklo_set_text: function(handle, text) {
    const element = Page.elements[handle];
    if (element instanceof HTMLInputElement) element.value = UTF8ToString(text);
    else element.textContent = UTF8ToString(text);
  },

  // A live region speaks when its text changes; emptied first and filled a moment later, it
  // speaks an unchanged text again (the same result twice). Orca 43 in Chromium still takes a text
  // equal to the last it was told for a copy and stays silent: every other time it gets a trailing
  // no-break space, which no reader speaks.
  kuchtiklo_announce__deps: ['$Page'],
  kuchtiklo_announce: function(regionId, text) {
    const region = document.getElementById(UTF8ToString(regionId));
    if (!region) return;
    const said = UTF8ToString(text) + (Page.marked ? '\u00a0' : '');
    Page.marked = !Page.marked;
    Page.silence();
    Page.told = {region, timer: setTimeout(() => { region.textContent = said; }, 100)};
  },

  kuchtiklo_text__deps: ['$Page', '$stringToNewUTF8'],
  kuchtiklo_text: function(handle) {
    const element = Page.elements[handle];
    return stringToNewUTF8(element instanceof HTMLInputElement ? element.value : element.textContent);
  },

  // Writes the width and height of `text` in the CSS `font` to size[0] and size[1].
  kuchtiklo_text_extent__deps: ['$Page'],
  kuchtiklo_text_extent: function(font, text, size) {
    const context = Page.measure || (Page.measure = document.createElement('canvas').getContext('2d'));
    // A control without a font of its own has the page's, which the window inherits.
    context.font = font ? UTF8ToString(font) : getComputedStyle(document.getElementById('program')).font;
    const metrics = context.measureText(UTF8ToString(text));
    HEAP32[size >> 2] = Math.round(metrics.width);
    HEAP32[(size >> 2) + 1] = Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent);
  },

  kuchtiklo_yield__deps: ['$Page'],
  kuchtiklo_yield: function() {
    return Asyncify.handleSleep((wakeUp) => setTimeout(() => Page.resume(wakeUp, 0)));
  },

  kuchtiklo_ready__deps: ['$Page'],
  kuchtiklo_ready: function() {
    document.documentElement.dataset.state = 'running';
    shell.started();
    // The program asks for the decimal separator when it first shows a number.
    shell.whenShown(shell.readDecimalSeparatorAside);
  },

  // The event loop's wait: resumes with the handle of the next clicked button.
  kuchtiklo_wait_for_click__deps: ['$Page'],
  kuchtiklo_wait_for_click: function() {
    return Asyncify.handleSleep((wakeUp) => {
      const deliver = () => Page.resume(wakeUp, Page.clicks.shift());
      if (Page.clicks.length) deliver();
      else Page.wake = deliver;
    });
  },

  // The error box (shell/error_box.js): resumes with 1 for OK, 0 for Cancel (also Esc).
  kuchtiklo_show_error__deps: ['$Page'],
  kuchtiklo_show_error: function(text, caption, withCancel) {
    const [title, message] = [UTF8ToString(caption), UTF8ToString(text)];
    // The box is heard by itself: what the live region said before is taken back first.
    Page.silence();
    return Asyncify.handleSleep((wakeUp) => {
      shell.showError(title, message, withCancel).then((ok) => Page.resume(wakeUp, ok ? 1 : 0));
    });
  },

  // The program has ended: it answers nothing more, and the page says so (shell/window.js).
  kuchtiklo_end__deps: ['$Page'],
  kuchtiklo_end: function(code) {
    Page.ended = true;
    Page.clicks.length = 0;
    Page.wake = null;
    shell.programEnded(code);
  },
});
