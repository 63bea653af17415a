// The clock record the core's functions take: the time, today's local date
// and random numbers. The core never reads a clock or a random source itself.
export function clock(randomCount = 16) {
  const now = new Date();
  const pad = (n) => String(n).padStart(2, "0");
  const today = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
  const random = [...crypto.getRandomValues(new Uint32Array(randomCount))].map((n) => n / 4294967296);
  return { now: now.getTime(), today, random };
}
