// The owner's poll under its largest batch (a benchmark, not a test): a real
// service with SQLite holding a few thousand links, 100 of them opened and
// half of those signed, and one status call of those 100 after another from
// one connection. Prints the time each call takes at the service (from its
// access log) and at the client: median, 99th percentile and the worst.
//
//   node service/bench/share_status_bench.mjs                # 500 calls
//   node service/bench/share_status_bench.mjs --calls 2000 --links 10000
import crypto from "node:crypto";
import { account, call, startService, tempDir } from "../test_support/service_process.mjs";

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return Number(at > 0 ? process.argv[at + 1] : fallback);
};
const CALLS = option("--calls", 500);
const LINKS = option("--links", 3000);
const BATCH = 100;
// A signer record: the name, e-mail and drawn strokes, sealed.
const SIGNER = option("--signer", 8000);

const sealed = (bytes) => crypto.randomBytes(bytes).toString("base64url");
const at = (sorted, share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
const summary = (label, values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `${label}: p50 ${at(sorted, 0.5).toFixed(2)} ms, p99 ${at(sorted, 0.99).toFixed(2)} ms, max ${sorted.at(-1).toFixed(2)} ms`;
};

const data = await tempDir();
const made = account(data, undefined, "create", "--name", "Bench Painting");
// Every call comes from this one address and account: their buckets must not
// be what the figures measure.
const service = await startService({
  data,
  args: ["--link-rate", "1e6", "--link-burst", "1e6", "--account-rate", "1e6", "--account-burst", "1e6"],
});
try {
  const links = [];
  for (let i = 0; i < LINKS; i++) {
    const created = await call(service.base, "/api/share/create", {
      device: "bench",
      key: made.key,
      kind: "proposal",
      blob: sealed(2000),
      sign: { choices: [3] },
      pay: null,
    });
    links.push(created.json);
  }
  const polled = links.slice(0, BATCH);
  for (const [i, { id }] of polled.entries()) {
    await call(service.base, "/api/share/open", { id });
    if (i % 2 === 0) {
      const hash = crypto.createHash("sha256").update(id).digest("hex");
      await call(service.base, "/api/share/sign", { id, blob: sealed(SIGNER), hash, choice: [1] });
    }
  }
  const items = polled.map(({ id, owner }) => ({ id, owner }));
  const client = [];
  for (let i = 0; i < CALLS; i++) {
    const start = process.hrtime.bigint();
    const answer = await call(service.base, "/api/share/status", { items });
    client.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (answer.status !== 200 || answer.json.items.some((item) => item.error))
      throw new Error(`the status call failed: ${answer.text.slice(0, 200)}`);
  }
  const log = await service.logWhen(
    (lines) => lines.filter((l) => l.route === "/api/share/status").length >= CALLS,
  );
  const atService = log.filter((l) => l.route === "/api/share/status").map((l) => l.ms);
  console.log(`${LINKS} links, status of ${BATCH} (${BATCH / 2} signed), ${CALLS} calls, SQLite`);
  console.log(summary("at the service", atService));
  console.log(summary("at the client ", client));
} finally {
  await service.stop();
}
