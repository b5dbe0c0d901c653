// The program's error box: a modal dialog with the error's message, OK, and Cancel where the program
// offers it. Nothing else on the page takes input while it is open; Esc is Cancel.
/* global shell */

// The focus moves into the box before the page behind it turns inert, and back out after the
// page is live again: a screen reader that sees the focused control leave the page's tree first
// (as showModal() does it) takes the move for a side effect and says nothing of the box (Orca in
// Firefox and Chromium). This long for a screen reader to take the move in.
const FOCUS_SETTLES_MS = 300;

// Shows `message` under `caption`; the promise is true for OK, false for Cancel or Esc.
shell.showError = (caption, message, withCancel) => new Promise((answered) => {
  const dialog = document.getElementById('error');
  dialog.querySelector('h2').textContent = caption;
  // The program's line breaks are Windows' (CR LF) or bare CRs, as its message box takes them.
  dialog.querySelector('p').textContent = message.replace(/\r\n?/g, '\n');
  dialog.querySelector('[value=cancel]').hidden = !withCancel;
  const opener = document.activeElement;
  const behind = [...document.body.children].filter((part) => part !== dialog && !part.inert);
  document.body.classList.add('boxed');  // no pointer reaches the page from the first moment
  dialog.show();
  dialog.querySelector('[value=ok]').focus();
  const turnInert = setTimeout(() => { for (const part of behind) part.inert = true; }, FOCUS_SETTLES_MS);

  const answer = (ok) => {
    dialog.removeEventListener('submit', chosen);
    dialog.removeEventListener('keydown', escaped);
    clearTimeout(turnInert);
    for (const part of behind) part.inert = false;
    document.body.classList.remove('boxed');
    if (opener instanceof HTMLElement && opener.isConnected) opener.focus();
    dialog.close();
    answered(ok);
  };
  const chosen = (event) => {
    event.preventDefault();
    answer(event.submitter?.value === 'ok' || !withCancel);
  };
  const escaped = (event) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    answer(!withCancel);
  };
  dialog.addEventListener('submit', chosen);
  dialog.addEventListener('keydown', escaped);
});
