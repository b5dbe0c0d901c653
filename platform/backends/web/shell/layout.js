// The window's layout rule: where the window fits, every control stands where it was designed; where
// it does not (a phone, the browser's zoom, a larger minimum font size or wider text spacing), its
// controls flow as one column of lines. layout.test.mjs checks both.
/* global shell, fontReady */

// The window keeps its designed places where it fits: the page at least as wide as the window, and
// no text running past its control or into another one. Where it does not fit, controls whose
// designed boxes share a row make one line, read left to right, and the lines follow from top to
// bottom; a picture has a line of its own.
shell.fitWindow = () => {
  const frame = document.querySelector('#program > .frame');
  if (!frame) return;
  // The viewport's whole width, a media query knows without laying the page out. The page's width
  // less a scrollbar takes a layout to know (as does innerWidth while the page is read): it is
  // asked for only where the viewport is wide enough, and once the window's face is in.
  const width = parseFloat(frame.style.getPropertyValue('--width'));
  const narrow = !matchMedia(`(min-width: ${width}px)`).matches ||
      (shell.faceIn && document.documentElement.clientWidth < width);
  if (shell.designedControls && narrow) return;  // a column already, on a page still too narrow for the window
  const form = frame.querySelector('.form');
  if (shell.designedControls) {
    form.replaceChildren(...shell.designedControls);
    shell.designedControls = null;
    frame.classList.remove('column');
  }
  const controls = [...form.children];
  // Texts are judged once their own face is in: another face's widths say nothing of the window,
  // and measuring them before would lay the page out once more in a face it never shows.
  if (!narrow && !shell.faceIn) {
    watchWindow(controls);
    return;
  }
  const boxes = controls.map((control) => control.getBoundingClientRect());
  if (!narrow && textsFit(form, controls, boxes)) {
    watchWindow(controls);
    return;
  }
  watchWindow([]);
  flowAsColumn(frame, form, controls, boxes);
};

// Whether no text runs out of its control, past the window's edge or into another control.
function textsFit(form, controls, boxes) {
  const right = form.getBoundingClientRect().right + 0.5;
  const shown = (box) => box.width * box.height > 1;
  const apart = (a, b) =>
    a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
  return controls.every((control, i) => {
    // An input box's text may be longer than the box; a button's or a label's must not run out of its place.
    const overflows = !(control instanceof HTMLInputElement) && !control.classList.contains('picture') &&
        control.scrollWidth > control.clientWidth + 1;
    return !overflows && boxes[i].right <= right &&
        boxes.every((other, j) => j <= i || !shown(boxes[i]) || !shown(other) || apart(boxes[i], other));
  });
}

// The controls, measured at their designed `boxes`, as lines of a column.
function flowAsColumn(frame, form, controls, boxes) {
  const items = controls.map((control, i) => {
    control.style.setProperty('--font-px', getComputedStyle(control).fontSize);
    return {control, box: boxes[i], picture: control.classList.contains('picture')};
  }).sort((a, b) => a.box.top - b.box.top || a.box.left - b.box.left);
  const lines = [];
  for (const item of items) {
    let line = lines[lines.length - 1];
    // An empty label (a result not shown yet) still holds its row.
    const bottom = Math.max(item.box.bottom, item.box.top + 1);
    if (!line || line.picture || item.picture || item.box.top >= line.bottom || bottom <= line.top) {
      line = {top: item.box.top, bottom, picture: item.picture, items: []};
      lines.push(line);
    }
    line.items.push(item);
  }
  shell.designedControls = controls;
  frame.classList.add('column');
  form.replaceChildren(...lines.map((line) => {
    const element = document.createElement('div');
    element.className = 'line';
    line.items.sort((a, b) => a.box.left - b.box.left).forEach((item) => element.appendChild(item.control));
    return element;
  }));
}

// Fits the window in the next frame, once however much changed before it: there the page is laid
// out anyway, where measuring it from a script in between lays it out once more.
function fitSoon() {
  if (shell.fitPending) return;
  shell.fitPending = true;
  requestAnimationFrame(() => {
    shell.fitPending = false;
    shell.fitWindow();
  });
}

// In the designed places, a control that grows (its text) or a style the user adds to the page (a
// text spacing of their own) may leave the window no longer fitting: watched while it stands as designed.
function watchWindow(controls) {
  const same = shell.watched !== null && shell.watched.length === controls.length &&
      controls.every((control, i) => shell.watched[i] === control);
  if (same) return;
  shell.watched = controls;
  const refit = () => {
    if (shell.watched.length) fitSoon();
  };
  if (!shell.styleWatcher && window.MutationObserver) {
    // Only a style sheet coming or going can change how the window fits. The program's own script,
    // added to the head as it loads, came right after the first paint, with the user's first tap,
    // and had the window measured for nothing.
    const isStyle = (node) => node.nodeName === 'STYLE' || node.nodeName === 'LINK';
    shell.styleWatcher = new MutationObserver((records) => {
      if (records.some((record) => [...record.addedNodes, ...record.removedNodes].some(isStyle))) refit();
    });
    shell.styleWatcher.observe(document.head, {childList: true});
    if (document.body) shell.styleWatcher.observe(document.body, {childList: true});
  }
  if (!window.ResizeObserver) return;
  shell.sizeWatcher = shell.sizeWatcher || new ResizeObserver(refit);
  shell.sizeWatcher.disconnect();
  for (const control of controls) shell.sizeWatcher.observe(control);
}

addEventListener('resize', () => shell.fitWindow());
// Texts are measured in their own face: once it is in, the window is fitted again.
fontReady.then(() => {
  shell.faceIn = true;
  fitSoon();
});
