// Calls a platform shell made before the application ran (queued by QVStore
// in __qvEarly): the real functions take over and the queued calls are
// replayed, one every 50 ms.
export function replayEarly(handlers) {
  const queue = globalThis.__qvEarly ?? [];
  const waiting = [];
  for (const [name, fn] of Object.entries(handlers)) globalThis[name] = fn;
  let delay = 0;
  for (const call of queue) {
    const fn = handlers[call[0]];
    if (!fn) {
      waiting.push(call);
      continue;
    }
    delay += 50;
    setTimeout(() => fn(call[1]), delay);
  }
  globalThis.__qvEarly = waiting;
}
