// The program's error box: a modal dialog with the error's message, OK, and Cancel where the program
// offers it. Nothing else on the page takes input while it is open; Esc is Cancel.
/* global shell */

// The box is modal the way ARIA's dialog pattern makes it: aria-modal for screen readers, the focus
// kept inside, and no pointer reaching the page. showModal() and `inert` take the page out of the
// accessibility tree in the moment the focus moves; a screen reader that finds the control it was
// on gone takes the move for a side effect and says nothing of the box (Orca in Firefox and
// Chromium). Kept in the tree, the page is what the focus leaves, and the box is read.

// Shows `message` under `caption`; the promise is true for OK, false for Cancel or Esc.
shell.showError = (caption, message, withCancel) => new Promise((answered) => {
  const dialog = document.getElementById('error');
  dialog.querySelector('h2').textContent = caption;
  // The program's line breaks are Windows' (CR LF) or bare CRs, as its message box takes them.
  dialog.querySelector('p').textContent = message.replace(/\r\n?/g, '\n');
  dialog.querySelector('[value=cancel]').hidden = !withCancel;
  const buttons = [...dialog.querySelectorAll('button:not([hidden])')];
  const opener = document.activeElement;
  document.body.classList.add('boxed');
  dialog.show();
  buttons[0].focus();

  const keepInside = (event) => {
    if (!dialog.contains(event.target)) buttons[0].focus();
  };
  // A press on the dimmed page would take the focus from the box to nowhere.
  const pressedOutside = (event) => {
    if (!dialog.contains(event.target)) event.preventDefault();
  };
  const keys = (event) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      answer(!withCancel);
    } else if (event.key === 'Tab') {
      // Round the box's buttons, as a modal box does.
      const at = buttons.indexOf(document.activeElement);
      const next = (at + (event.shiftKey ? buttons.length - 1 : 1)) % buttons.length;
      event.preventDefault();
      buttons[next].focus();
    }
  };
  const chosen = (event) => {
    event.preventDefault();
    answer(event.submitter?.value === 'ok' || !withCancel);
  };
  const answer = (ok) => {
    document.removeEventListener('focusin', keepInside);
    document.removeEventListener('mousedown', pressedOutside);
    dialog.removeEventListener('keydown', keys);
    dialog.removeEventListener('submit', chosen);
    document.body.classList.remove('boxed');
    if (opener instanceof HTMLElement && opener.isConnected) opener.focus();
    dialog.close();
    answered(ok);
  };
  document.addEventListener('focusin', keepInside);
  document.addEventListener('mousedown', pressedOutside);
  dialog.addEventListener('keydown', keys);
  dialog.addEventListener('submit', chosen);
});
