// The carried window takes input before the program runs: the focus, what is typed, and presses.
/* global shell */
shell.fitWindow();
// As on the desktop, the window opens with the focus on the first control Tab visits (the window's
// controls stand in that order): a key typed at once lands in the box. The focus is given in the
// first frame, where the page is laid out anyway, and without scrolling: an `autofocus` would
// scroll the box into view and the heading and the question out of it, on a short or zoomed screen.
requestAnimationFrame(() => {
  const first = document.querySelector('#program input, #program button');
  if (first && document.activeElement === document.body) first.focus({preventScroll: true});
});
// What is typed into the carried window stays in its boxes. A button pressed before the program
// runs shows that it is busy, and the program gets the press once it runs, once (shell.showWindow).
document.getElementById('program').addEventListener('click', (event) => {
  const button = event.target.closest('button');
  if (!button || shell.takenOver || document.documentElement.dataset.state !== 'loading') return;
  shell.earlyPresses.add(button.id);
  button.setAttribute('aria-busy', 'true');
  const waiting = document.getElementById('waiting');
  waiting.textContent = waiting.dataset.message;
});
