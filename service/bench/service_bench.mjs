// The account service under load (a benchmark, not a test): a real service
// with SQLite, then with PostgreSQL in a throwaway cluster, one account,
// and wrk POSTing account/check over 64 connections. Prints requests a
// second, latency percentiles and the service's resident memory at start,
// in the middle and at the end of the run.
//
//   node service/bench/service_bench.mjs                 # 60 s per engine
//   node service/bench/service_bench.mjs --seconds 10 --only sqlite
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startPostgres } from "../store/test_support/postgres_cluster.mjs";
import { account, startService, tempDir } from "../test_support/service_process.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const SECONDS = Number(option("--seconds", "60"));
const CONNECTIONS = Number(option("--connections", "64"));
const ONLY = option("--only", "");
// More options for the service, e.g. --service-args "--threads 4".
const EXTRA = option("--service-args", "").split(" ").filter(Boolean);

const rssMiB = (pid) => {
  const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
  return Number(status.match(/VmRSS:\s+(\d+)/)[1]) / 1024;
};

function runWrk(base, key) {
  return new Promise((resolve, reject) => {
    const wrk = spawn(
      "wrk",
      [
        "-t2",
        `-c${CONNECTIONS}`,
        `-d${SECONDS}s`,
        "--latency",
        "-s",
        path.join(here, "account_check.lua"),
        base,
        "--",
        "bench",
        key,
      ],
      { stdio: ["ignore", "pipe", "inherit"] },
    );
    let out = "";
    wrk.stdout.on("data", (d) => (out += d));
    wrk.on("exit", (code) => (code === 0 ? resolve(out) : reject(new Error(`wrk exited with ${code}`))));
  });
}

function latencyMs(text) {
  const [, number, unit] = text.match(/([\d.]+)(us|ms|s)/);
  return Number(number) * { us: 0.001, ms: 1, s: 1000 }[unit];
}

async function bench(engine, db) {
  const data = await tempDir("qv-service-bench-");
  const acme = account(data, db, "create", "--name", "Bench Painting");
  const service = await startService({
    data,
    db,
    args: [
      "--log",
      path.join(data, "access.log"),
      "--account-rate",
      "1e9",
      "--account-burst",
      "1e9",
      ...EXTRA,
    ],
  });
  const pid = service.child.pid;
  try {
    const memory = [rssMiB(pid)];
    const middle = setTimeout(() => memory.push(rssMiB(pid)), (SECONDS * 1000) / 2);
    const out = await runWrk(service.base, acme.key);
    clearTimeout(middle);
    memory.push(rssMiB(pid));
    const perSecond = Number(out.match(/Requests\/sec:\s+([\d.]+)/)[1]);
    const percentile = (p) => latencyMs(out.match(new RegExp(`^\\s+${p}%\\s+(\\S+)`, "m"))[1]);
    const non2xx = out.match(/Non-2xx or 3xx responses: (\d+)/);
    const errors = out.match(/Socket errors: .*/);
    console.log(
      `${engine.padEnd(10)} ${perSecond.toFixed(0).padStart(7)} req/s  p50 ${percentile(50).toFixed(2)} ms` +
        `  p99 ${percentile(99).toFixed(2)} ms  memory ${memory.map((m) => m.toFixed(1)).join(" → ")} MiB` +
        (non2xx ? `  non-2xx ${non2xx[1]}` : "") +
        (errors ? `  ${errors[0]}` : ""),
    );
  } finally {
    await service.signal("SIGTERM");
  }
}

console.log(`account/check, ${CONNECTIONS} connections, ${SECONDS} s per engine (wrk -t2)`);
if (ONLY !== "postgres") await bench("SQLite", undefined);
if (ONLY !== "sqlite") {
  const cluster = await startPostgres();
  try {
    await bench("PostgreSQL", cluster.url);
  } finally {
    await cluster.stop();
  }
}
