// What a browser context downloaded: each body its pages and their service workers got from the
// network, not those the browser's HTTP cache or the page's offline copy answered.

// Starts logging CONTEXT (a playwright-core browser context); returns a function that gives the
// bodies downloaded so far, each as {path, bytes} with its bytes as sent, compressed or not.
export function logDownloads(context) {
  const responses = [];
  context.on('requestfinished', (request) => responses.push((async () => {
    const response = await request.response().catch(() => null);
    if (!response || response.fromServiceWorker() || response.status() !== 200) return null;
    const bytes = (await request.sizes().catch(() => null))?.responseBodySize ?? 0;
    return bytes > 0 ? {path: new URL(request.url()).pathname, bytes} : null;
  })()));
  return async () => (await Promise.all(responses)).filter(Boolean);
}

// The paths among DOWNLOADS fetched more than once, each once.
export function fetchedTwice(downloads) {
  const paths = downloads.map((download) => download.path);
  return [...new Set(paths.filter((path, i) => paths.indexOf(path) !== i))];
}
