// What a browser context downloaded: each body its pages and their service workers got from the
// network, not those the browser's HTTP cache or the page's offline copy answered.

// How long the browser may take to tell a finished request's response and sizes. Now and then
// Chromium never answers for one (seen under load, a few visits in a hundred), which held the
// benchmark up for good.
const ASK_GUARD = 10_000;

// Starts logging CONTEXT (a playwright-core browser context); returns a function that gives the
// bodies downloaded so far, each as {path, bytes} with its bytes as sent, compressed or not. A body
// whose size the browser did not tell in time is {path, bytes: null}.
export function logDownloads(context) {
  const responses = [];
  context.on('requestfinished', (request) => responses.push((async () => {
    const path = new URL(request.url()).pathname;
    const response = await answered(request.response()).catch(() => null);
    if (response === undefined) return {path, bytes: null};
    if (!response || response.fromServiceWorker() || response.status() !== 200) return null;
    const sizes = await answered(request.sizes()).catch(() => null);
    if (sizes === undefined) return {path, bytes: null};
    const bytes = sizes?.responseBodySize ?? 0;
    return bytes > 0 ? {path, bytes} : null;
  })()));
  return async () => (await Promise.all(responses)).filter(Boolean);
}

// What QUESTION resolves to, or undefined once ASK_GUARD has passed without an answer.
function answered(question) {
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(resolve, ASK_GUARD); });
  return Promise.race([question, late]).finally(() => clearTimeout(timer));
}

// The paths among DOWNLOADS fetched more than once, each once.
export function fetchedTwice(downloads) {
  const paths = downloads.map((download) => download.path);
  return [...new Set(paths.filter((path, i) => paths.indexOf(path) !== i))];
}
