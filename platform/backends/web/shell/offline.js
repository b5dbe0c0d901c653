// The offline copy and the offer of an update: the service worker (sw.js) keeps every file of the
// page once the program runs, and a page opened from an earlier copy offers the new version.
/* global shell, whenPageRead */

// The program calls this once its window takes input, or once it has ended. Only then is the
// offline copy made: the service worker's thread and downloads would compete with the start.
shell.started = () => {
  if (shell.offlineCopy || !('serviceWorker' in navigator)) return;
  shell.offlineCopy = true;
  shell.whenShown(() => navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}));
};

// A page that came from an earlier version's offline copy learns when a new version has taken over
// (the browser looks for one at every visit), and offers it; it never reloads under the user.
if ('serviceWorker' in navigator && navigator.serviceWorker.controller) {
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    whenPageRead(() => {
      document.getElementById('update').hidden = false;
    });
  });
}
