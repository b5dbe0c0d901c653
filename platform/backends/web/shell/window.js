// The program's window in the page. The page carries the window as the program shows it at start,
// and that window's markup as text: where the program's markup is the same, the program takes the
// carried window over as it stands; else its own takes the carried one's place, with what was typed
// and the pictures.
// Until then the window takes no input from the program, so nothing typed or clicked is lost.
/* global shell */

// Shows the program's window (`markup`) under `caption`, with the focus on the control whose handle
// is `focusHandle` (none: 0) unless a box is being typed into. Returns the window's frame, and the
// ids of the buttons pressed while the program loaded, each once, for the program to press.
shell.showWindow = (caption, markup, focusHandle) => {
  document.title = caption;
  shell.takenOver = true;
  const pressedEarly = [...shell.earlyPresses];
  shell.earlyPresses.clear();
  document.getElementById('waiting').textContent = '';

  const program = document.getElementById('program');
  const carried = program.querySelector('.frame');
  const carriedMarkup = document.getElementById('carried-window');
  let frame = carried;
  if (!carried || !carriedMarkup || carriedMarkup.textContent !== markup) {
    const template = document.createElement('template');
    template.innerHTML = markup;
    frame = template.content.firstElementChild;
    // What was typed into the carried window goes into the program's boxes of the same names.
    for (const typed of carried ? carried.querySelectorAll('input') : []) {
      const box = frame.querySelector('input#' + CSS.escape(typed.id));
      if (box && typed.value !== typed.defaultValue) box.value = typed.value;
    }
    // Its pictures are files of the page, which the program knows by name only: they stay.
    for (const shown of carried ? carried.querySelectorAll('[id] > img[src]') : []) {
      const img = frame.querySelector('#' + CSS.escape(shown.parentElement.id) + ' > img');
      if (img && !img.getAttribute('src')) img.replaceWith(shown.cloneNode());
    }
    if (carried) carried.replaceWith(frame);
    else program.append(frame);
    shell.designedControls = null;  // the carried window's, laid out as a column
    shell.fitWindow();
  }
  // The keypad's Enter (labelled "done") puts the keypad away, leaving in view what follows the
  // box; it presses no button, as no button is the window's default.
  for (const box of frame.querySelectorAll('input')) {
    box.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter') return;
      box.blur();
      (box.closest('.line') || box).scrollIntoView({block: 'start'});
    });
  }
  program.inert = false;
  const typing = document.activeElement instanceof HTMLInputElement && frame.contains(document.activeElement);
  const first = focusHandle ? frame.querySelector(`[data-handle="${focusHandle}"]`) : null;
  if (first && !typing) first.focus({preventScroll: true});
  return {frame, pressedEarly};
};

// The program has ended with `code`: its window takes no more input, and the page says so.
shell.programEnded = (code) => {
  for (const frame of document.querySelectorAll('#program .frame')) frame.inert = true;
  const notice = document.getElementById('ended');
  notice.querySelector('output').textContent = String(code);
  notice.hidden = false;
  document.documentElement.dataset.state = 'ended';
  shell.started();
};
