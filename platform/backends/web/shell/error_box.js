// The program's error box: a modal dialog with the error's message, OK, and Cancel where the program
// offers it. Nothing else on the page takes input while it is open; Esc is Cancel.
/* global shell */

// Shows `message` under `caption`; the promise is true for OK, false for Cancel or Esc.
shell.showError = (caption, message, withCancel) => new Promise((answered) => {
  const dialog = document.getElementById('error');
  dialog.querySelector('h2').textContent = caption;
  // The program's line breaks are Windows' (CR LF) or bare CRs, as its message box takes them.
  dialog.querySelector('p').textContent = message.replace(/\r\n?/g, '\n');
  dialog.querySelector('[value=cancel]').hidden = !withCancel;
  dialog.returnValue = '';
  dialog.addEventListener('close', () => answered(dialog.returnValue === 'ok' || !withCancel), {once: true});
  dialog.showModal();
  dialog.querySelector('[value=ok]').focus();
});
