// The one way the app calls its account service. The core builds each call
// (address, body with this device and the account key) and reads what came
// of it; this module does only the browser's part: the POST, its time-out,
// the caller's cancelling and the browser's word on being offline. A call
// always ends in an outcome, { ok: true, data } or { ok: false, error,
// status }, and never throws. Keys and bodies are never logged.
import { Core } from "./core.js";
import { Collections } from "./collections.js";

const request = Core.fn("Service.request");
const failure = Core.fn("Service.failure");
const answer = Core.fnText("Service.answer");

const TIMEOUT_MS = 20000;

// The answer's status and text, "cancelled" when the caller stopped it, or
// "offline" when nothing came back in time. A redirect is refused rather
// than followed: the key must go nowhere but the address it was built for.
async function post(url, body, timeoutMs, signal) {
  if (signal?.aborted) return "cancelled";
  const stop = new AbortController();
  const timer = setTimeout(() => stop.abort(), timeoutMs);
  const cancel = () => stop.abort();
  signal?.addEventListener("abort", cancel, { once: true });
  try {
    const response = await fetch(url, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body,
      signal: stop.signal,
      redirect: "error",
      credentials: "omit",
      cache: "no-store",
      referrerPolicy: "no-referrer",
    });
    return { status: response.status, text: await response.text() };
  } catch {
    return signal?.aborted ? "cancelled" : "offline";
  } finally {
    clearTimeout(timer);
    signal?.removeEventListener("abort", cancel);
  }
}

export const ServiceClient = {
  // (path under "/api/", body fields, { feature, take, timeoutMs, signal })
  // → a promise of the outcome. `feature` names whose texts a failure is
  // told in ("account"); `take` names the answer's fields the caller reads,
  // and `data` holds no others.
  async call(path, fields = {}, { feature = "", take = [], timeoutMs = TIMEOUT_MS, signal } = {}) {
    try {
      const call = request(Core.keep("settings", Collections.settings), path, fields);
      if (!call.ok) return failure(call.failure, feature);
      if (navigator.onLine === false) return failure("offline", feature);
      const got = await post(call.url, call.body, timeoutMs, signal);
      if (typeof got === "string") return failure(got, feature);
      return answer(got.text, got.status, feature, take);
    } catch (e) {
      // Only a core that failed gets here; its sentence is all there is to say.
      return { ok: false, error: e.message, status: "client" };
    }
  },
};
