// The page side of the browser backend: the window's elements, the clicks the event loop waits
// for, the error dialog and the end of the program. The C++ side refers to elements by handle.
mergeInto(LibraryManager.library, {
  $Page: {
    elements: [null],  // by handle; 0 is none
    clicks: [],        // handles of clicked buttons not yet dispatched
    wake: null,        // resumes the event loop when a click arrives
    ended: false,
    measure: null,     // a canvas context that measures text in a control's font
    fonts: [],         // by handle: the font a control was given, if any
    decimalSeparator: undefined,  // the browser's, once read
    // Resumes the suspended program; its end (Halt) unwinds it with ExitStatus, which is no error.
    resume: function(wakeUp, value) {
      try {
        wakeUp(value);
      } catch (error) {
        if (!(error instanceof ExitStatus)) throw error;
      }
    },
    add: function(element) { return this.elements.push(element) - 1; },
    // The browser's decimal separator: "1.5" written in its language shows it. The browser loads its
    // number data on first use, which takes tens of milliseconds; readDecimalSeparatorAside reads it
    // in a worker (the data is then in for the page's own thread too) while the program waits for
    // the user.
    readDecimalSeparator: function() {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
      return part ? part.value : '.';
    },
    readDecimalSeparatorAside: function() {
      try {
        const source = 'postMessage((' + this.readDecimalSeparator.toString() + ')());';
        const url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
        const worker = new Worker(url);
        URL.revokeObjectURL(url);
        worker.onmessage = (event) => {
          if (Page.decimalSeparator === undefined) Page.decimalSeparator = event.data;
          worker.terminate();
        };
        worker.onerror = () => worker.terminate();
      } catch (error) {
        // No worker here: the separator is read when the program first needs it.
      }
    },
    click: function(handle) {
      if (this.ended) return;
      this.clicks.push(handle);
      const wake = this.wake;
      this.wake = null;
      if (wake) wake();
    },
    // The window keeps its designed size where it fits and shrinks as a whole where it does not.
    fit: function(frame, width) {
      const apply = () => {
        const scale = Math.min(1, document.documentElement.clientWidth / width);
        frame.style.setProperty('--scale', String(scale));
      };
      apply();
      addEventListener('resize', apply);
    },
  },

  kuchtiklo_decimal_separator__deps: ['$Page'],
  kuchtiklo_decimal_separator: function() {
    if (typeof Page.decimalSeparator !== 'string') Page.decimalSeparator = Page.readDecimalSeparator();
    const separator = Page.decimalSeparator;
    return separator.length === 1 && separator.charCodeAt(0) < 0x80 ? separator.charCodeAt(0) : 46;
  },

  kuchtiklo_program_name__deps: ['$stringToNewUTF8'],
  kuchtiklo_program_name: function() {
    // The program's file as the page loads it: what an executable's path is on the desktop.
    return stringToNewUTF8(new URL(wasmBinaryFile, location.href).pathname);
  },

  kuchtiklo_create_window__deps: ['$Page'],
  kuchtiklo_create_window: function(caption, width, height, color) {
    document.title = UTF8ToString(caption);
    const frame = document.createElement('div');
    frame.className = 'frame';
    const form = document.createElement('div');
    form.className = 'form';
    form.style.width = width + 'px';
    form.style.height = height + 'px';
    frame.style.setProperty('--width', width + 'px');
    frame.style.setProperty('--height', height + 'px');
    if (color) form.style.background = UTF8ToString(color);
    frame.append(form);
    document.getElementById('program').append(frame);
    Page.fit(frame, width);
    return Page.add(form);
  },

  // kind: 0 label, 1 input box, 2 button, 3 picture.
  kuchtiklo_create_control__deps: ['$Page'],
  kuchtiklo_create_control: function(window, kind, name, text, font, color, textColor, accessibleName, picture, pictureSize) {
    const form = Page.elements[window];
    const value = UTF8ToString(text);
    let element;
    if (kind === 0) {
      element = document.createElement('div');
      element.className = 'label';
      element.textContent = value;
      // A label that starts empty is there to show what the program answers: it is read out.
      if (value === '') element.setAttribute('role', 'status');
    } else if (kind === 1) {
      element = document.createElement('input');
      element.type = 'text';
      element.value = value;
      element.inputMode = 'numeric';
      element.autocomplete = 'off';
      element.spellcheck = false;
      element.setAttribute('autocapitalize', 'off');
      element.setAttribute('autocorrect', 'off');
    } else if (kind === 2) {
      element = document.createElement('button');
      element.type = 'button';
      element.textContent = value;
    } else {
      element = document.createElement('div');
      element.className = 'picture';
      const image = document.createElement('img');
      image.alt = '';
      // As a data URL: a blob URL would wait on the browser's own process to register the blob.
      const bytes = HEAPU8.subarray(picture, picture + pictureSize);
      let binary = '';
      for (let i = 0; i < bytes.length; i += 8192) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      image.src = 'data:image/jpeg;base64,' + btoa(binary);
      element.append(image);
    }
    element.id = UTF8ToString(name);
    const handle = Page.add(element);
    if (font) element.style.font = Page.fonts[handle] = UTF8ToString(font);
    if (color) element.style.background = UTF8ToString(color);
    if (textColor) element.style.color = UTF8ToString(textColor);
    if (accessibleName) element.setAttribute('aria-label', UTF8ToString(accessibleName));
    form.append(element);
    if (kind === 2) element.addEventListener('click', () => Page.click(handle));
    return handle;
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

  kuchtiklo_text__deps: ['$Page', '$stringToNewUTF8'],
  kuchtiklo_text: function(handle) {
    const element = Page.elements[handle];
    return stringToNewUTF8(element instanceof HTMLInputElement ? element.value : element.textContent);
  },

  // Writes the width and height of `text` in the control's font to size[0] and size[1].
  kuchtiklo_text_extent__deps: ['$Page'],
  kuchtiklo_text_extent: function(handle, text, size) {
    if (!Page.measure) Page.measure = document.createElement('canvas').getContext('2d');
    const context = Page.measure;
    // The control's own font as set; asking the element would make the browser lay out the page.
    context.font = Page.fonts[handle] || getComputedStyle(Page.elements[handle]).font;
    const metrics = context.measureText(UTF8ToString(text));
    HEAP32[size >> 2] = Math.round(metrics.width);
    HEAP32[(size >> 2) + 1] = Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent);
  },

  // Lays the input boxes and buttons over the rest in `count` handles' order, which is also
  // the order Tab visits them in, and gives the first the focus.
  kuchtiklo_finish_window__deps: ['$Page'],
  kuchtiklo_finish_window: function(window, handles, count) {
    const form = Page.elements[window];
    const focusable = Array.from(HEAP32.subarray(handles >> 2, (handles >> 2) + count), (h) => Page.elements[h]);
    const places = focusable.map((element) => {
      const place = document.createComment('');
      element.replaceWith(place);
      return place;
    });
    const byDocumentOrder = places.slice().sort((a, b) => a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1);
    byDocumentOrder.forEach((place, i) => place.replaceWith(focusable[i]));
    focusable.forEach((element) => element.classList.add('raised'));
    if (focusable.length) focusable[0].focus({preventScroll: true});
  },

  kuchtiklo_ready__deps: ['$Page'],
  kuchtiklo_ready: function() {
    document.documentElement.dataset.state = 'running';
    // The program asks for the decimal separator when it first shows a number.
    (Module.whenShown || setTimeout)(() => Page.readDecimalSeparatorAside());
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

  // The error box: resumes with 1 for OK, 0 for Cancel (also Esc). Nothing else takes input meanwhile.
  kuchtiklo_show_error__deps: ['$Page'],
  kuchtiklo_show_error: function(text, caption, withCancel) {
    const message = UTF8ToString(text).replace(/\r\n?/g, '\n');
    const title = UTF8ToString(caption);
    return Asyncify.handleSleep((wakeUp) => {
      const dialog = document.getElementById('error');
      dialog.querySelector('h2').textContent = title;
      dialog.querySelector('p').textContent = message;
      const cancel = dialog.querySelector('[value=cancel]');
      cancel.hidden = !withCancel;
      dialog.returnValue = '';
      const ok = () => dialog.returnValue === 'ok' || !withCancel;
      dialog.addEventListener('close', () => Page.resume(wakeUp, ok() ? 1 : 0), {once: true});
      dialog.showModal();
      dialog.querySelector('[value=ok]').focus();
    });
  },

  // The program has ended: its window takes no more input, and the page says so.
  kuchtiklo_end__deps: ['$Page'],
  kuchtiklo_end: function(code) {
    Page.ended = true;
    Page.clicks.length = 0;
    Page.wake = null;
    for (const frame of document.querySelectorAll('#program .frame')) frame.inert = true;
    window.kuchtikloExitCode = code;
    const notice = document.getElementById('ended');
    notice.querySelector('output').textContent = String(code);
    notice.hidden = false;
    document.documentElement.dataset.state = 'ended';
  },
});
