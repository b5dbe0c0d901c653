// The page's own texts speak the browser's language, as a desktop's toolkit does; the program's do
// not change. Each notice is written in English, with its Slovak words in data-sk (shown at once) or
// data-sk-message (said when it comes).
for (const button of document.querySelectorAll('[data-reload]')) button.addEventListener('click', () => location.reload());
if (/^sk\b/i.test(navigator.language)) {
  for (const part of document.querySelectorAll('[data-sk]')) {
    part.textContent = part.dataset.sk;
    part.lang = 'sk';
  }
  for (const part of document.querySelectorAll('[data-sk-message]')) part.dataset.message = part.dataset.skMessage;
  // The notices as a whole; the error box keeps the program's own English.
  for (const id of ['ended', 'update', 'waiting', 'failed']) document.getElementById(id).lang = 'sk';
}
