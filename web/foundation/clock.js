// The clock record the core's functions take: the time, today's local date
// and random numbers. The core never reads a clock or a random source itself.
export function clock(randomCount = 16) {
  const now = new Date();
  const random = [...crypto.getRandomValues(new Uint32Array(randomCount))].map((n) => n / 4294967296);
  return { now: now.getTime(), today: today(now), random };
}

// Today's local date, YYYY-MM-DD, for calls that need no time or random
// numbers (pricing asks for it on every keystroke).
export function today(now = new Date()) {
  const pad = (n) => String(n).padStart(2, "0");
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}
