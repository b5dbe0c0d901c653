// What the page's main thread does before its first contentful paint, from a Chromium trace of a
// first visit: its time by kind of work, and each long task with the files that arrived in it.
// The sampling profiler (timeline.mjs --profile) puts most of that time in "(program)", the
// browser's own work; the trace's events say which work that is.

// Categories the trace needs: the page's tasks, their phases, the navigation and the paint.
export const TRACE_CATEGORIES = ['devtools.timeline', 'loading', 'toplevel', 'blink.user_timing'];

// Each kind of work by the trace events that start it; an event's own time goes to the kind of
// its nearest event named here, or to "browser, other" (receiving files, the picture's own document).
const KINDS = {
  'taking the page in': ['DocumentLoader::CommitNavigation'],
  'reading the page': ['ParseHTML'],
  'scripts': ['EvaluateScript', 'FunctionCall', 'FireAnimationFrame', 'TimerFire', 'EventDispatch',
    'FireIdleCallback', 'v8.compile', 'RunMicrotasks'],
  'style and layout': ['UpdateLayoutTree', 'Layout', 'RecalculateStyles'],
  'paint': ['PrePaint', 'Paint', 'Layerize', 'Commit', 'PaintImage', 'Decode Image'],
};
export const OTHER = 'browser, other';
const KIND_OF = new Map(Object.entries(KINDS).flatMap(([kind, names]) => names.map(name => [name, kind])));
const TASK = 'ThreadControllerImpl::RunTask';
const LONG_TASK = 50;  // ms, as the Long Tasks API counts them

// From TRACE (the JSON Chromium's tracing gives) of one visit: `work`, ms by kind up to the first
// contentful paint, and `longTasks` before it ({start, duration, arrived: [file names]}), their
// times from the navigation's start.
export function mainThreadUpToPaint(trace) {
  const events = JSON.parse(trace).traceEvents;
  const navigation = events.find(event => event.name === 'navigationStart' &&
      event.args?.data?.isLoadingMainFrame && event.args.data.documentLoaderURL?.startsWith('http'));
  if (!navigation) throw new Error('the trace holds no navigation to the page');
  const paint = events.find(event => event.name === 'firstContentfulPaint' && event.ts > navigation.ts &&
      event.args?.data?.navigationId === navigation.args.data.navigationId);
  if (!paint) throw new Error('the trace holds no first contentful paint');
  const thread = `${navigation.pid}:${navigation.tid}`;
  const own = events.filter(event => `${event.pid}:${event.tid}` === thread && event.ts >= navigation.ts &&
      event.ts < paint.ts);
  const ms = microseconds => microseconds / 1000;

  const work = Object.fromEntries([...Object.keys(KINDS), OTHER].map(kind => [kind, 0]));
  // Complete events nest on one thread: walking them in order of start, longest first, with a
  // stack of the open ones, each one's own time is its duration less its children's.
  const stack = [];
  const close = until => {
    while (stack.length && stack.at(-1).end <= until) {
      const done = stack.pop();
      work[done.kind] += ms(done.own);
    }
  };
  const complete = own.filter(event => event.ph === 'X').sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  for (const event of complete) {
    close(event.ts);
    const parent = stack.at(-1);
    if (parent) parent.own -= event.dur;
    const kind = KIND_OF.get(event.name) ?? parent?.kind ?? OTHER;
    stack.push({ end: event.ts + event.dur, own: event.dur, kind });
  }
  close(Infinity);

  const files = new Map(events.filter(event => event.name === 'ResourceSendRequest')
    .map(event => [event.args.data.requestId, new URL(event.args.data.url).pathname]));
  const finished = own.filter(event => event.name === 'ResourceFinish');
  const longTasks = complete.filter(event => event.name === TASK && ms(event.dur) > LONG_TASK).map(task => ({
    start: ms(task.ts - navigation.ts),
    duration: ms(task.dur),
    arrived: finished.filter(event => event.ts >= task.ts && event.ts <= task.ts + task.dur)
      .map(event => files.get(event.args.data.requestId) ?? 'the page'),
  }));
  return { work, longTasks, paint: ms(paint.ts - navigation.ts) };
}
