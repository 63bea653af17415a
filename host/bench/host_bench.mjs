// Measures the host: time from process start to the first answer on its
// port, resident memory while idle, and latency under a steady wrk load on
// loopback. Run by hand after scripts/build:
//   node host/bench/host_bench.mjs
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs/promises";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { LINUX_HOST, freePort } from "../test_support/host_process.mjs";

const RUNS = 20;

function tryConnect(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1");
    socket.on("connect", () => {
      socket.write(`GET /__update HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`);
    });
    socket.on("data", () => {
      socket.destroy();
      resolve(true);
    });
    socket.on("error", () => resolve(false));
  });
}

async function start() {
  const data = await fs.mkdtemp(path.join(os.tmpdir(), "qv-bench-"));
  const port = await freePort();
  const env = {
    ...process.env,
    XDG_DATA_HOME: data,
    QV_HOST_PORT: String(port),
    QV_HOST_BROWSER: "/bin/true",
  };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const begin = process.hrtime.bigint();
  const child = spawn(LINUX_HOST, [], { env, stdio: "ignore" });
  while (!(await tryConnect(port))) {
    // Poll as fast as the event loop allows.
  }
  const ms = Number(process.hrtime.bigint() - begin) / 1e6;
  return {
    ms,
    port,
    child,
    async stop() {
      child.kill("SIGKILL");
      await new Promise((r) => child.on("exit", r));
      await fs.rm(data, { recursive: true, force: true });
    },
  };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const startTimes = [];
for (let i = 0; i < RUNS; i++) {
  const host = await start();
  startTimes.push(host.ms);
  await host.stop();
}
console.log(
  `start to first answer: median ${median(startTimes).toFixed(1)} ms, max ${Math.max(...startTimes).toFixed(1)} ms (${RUNS} runs)`,
);

const host = await start();
for (const p of ["/", "/main.js", "/core/qvcore.wasm"])
  await (await fetch(`http://127.0.0.1:${host.port}${p}`)).arrayBuffer();
await new Promise((r) => setTimeout(r, 1000));
const rss = (await fs.readFile(`/proc/${host.child.pid}/status`, "utf8")).match(/VmRSS:\s+(\d+) kB/)[1];
console.log(`idle resident memory: ${(Number(rss) / 1024).toFixed(1)} MB`);

for (const p of ["/", "/main.js", "/core/qvcore.wasm"]) {
  const out = execFileSync("wrk", ["-t1", "-c4", "-d5s", "--latency", `http://127.0.0.1:${host.port}${p}`], {
    encoding: "utf8",
  });
  const p50 = out.match(/50%\s+(\S+)/)[1];
  const p99 = out.match(/99%\s+(\S+)/)[1];
  const rate = out.match(/Requests\/sec:\s+(\S+)/)[1];
  console.log(`wrk ${p}: median ${p50}, 99th percentile ${p99}, ${rate} requests/s (4 connections)`);
}
await host.stop();
