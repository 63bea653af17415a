// Starts real quorvane-service processes for the process tests: each on a
// free loopback port (it picks one itself and says which), with a data
// folder of its own, its access log collected from standard error.
import { execFileSync, spawn } from "node:child_process";
import { rmSync } from "node:fs";
import fs from "node:fs/promises";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const SERVICE = path.join(ROOT, "build/native/service/quorvane-service");

// Temporary folders, removed when the test file's process ends.
const made = [];
process.on("exit", () => made.forEach((dir) => rmSync(dir, { recursive: true, force: true })));

export async function tempDir(prefix = "qv-service-") {
  const dir = await fs.mkdtemp(path.join(os.tmpdir(), prefix));
  made.push(dir);
  return dir;
}

// The store options every command of one service shares: its data folder,
// and a PostgreSQL address when db is given.
export function storeArgs(data, db) {
  return db ? ["--data", data, "--db", db] : ["--data", data];
}

// Runs `quorvane-service account …` with --json and returns what it printed.
export function account(data, db, ...args) {
  const out = execFileSync(SERVICE, ["account", ...args, ...storeArgs(data, db), "--json"], {
    encoding: "utf8",
  });
  return JSON.parse(out);
}

// Starts `serve` and waits until it listens. `args` are more options.
export async function startService({ data, db, args = [] } = {}) {
  data ??= await tempDir();
  const child = spawn(SERVICE, ["serve", "--listen", "127.0.0.1:0", ...storeArgs(data, db), ...args], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  let stdout = "";
  let stderr = "";
  child.stderr.on("data", (d) => (stderr += d));
  const exited = new Promise((resolve) => child.on("exit", (code, signal) => resolve({ code, signal })));
  const base = await new Promise((resolve, reject) => {
    child.stdout.on("data", (d) => {
      stdout += d;
      const found = stdout.match(/listening on (http\S+)\n/);
      if (found) resolve(found[1]);
    });
    exited.then(({ code }) => reject(new Error(`quorvane-service exited with ${code}: ${stderr}`)));
  });
  return {
    base,
    port: Number(new URL(base).port),
    data,
    child,
    exited,
    stdout: () => stdout,
    // The access log so far, one object per line.
    log: () =>
      stderr
        .split("\n")
        .filter((line) => line.startsWith("{"))
        .map((line) => JSON.parse(line)),
    stderr: () => stderr,
    // A line is written once its answer is out, so the client can have the
    // answer a moment before the line arrives: waits until `done(log)`.
    async logWhen(done, timeoutMs = 10_000) {
      for (const end = Date.now() + timeoutMs; ;) {
        const log = this.log();
        if (done(log)) return log;
        if (Date.now() > end) throw new Error(`the access log never got there:\n${stderr}`);
        await new Promise((r) => setTimeout(r, 20));
      }
    },
    signal(name) {
      if (child.exitCode === null && child.signalCode === null) child.kill(name);
      return exited;
    },
    stop() {
      return this.signal("SIGKILL");
    },
  };
}

// POSTs a call and returns its status, headers and JSON answer.
export async function call(base, route, body, headers = {}) {
  const res = await fetch(`${base}${route}`, {
    method: "POST",
    headers: { "Content-Type": "application/json", ...headers },
    body: typeof body === "string" ? body : JSON.stringify(body),
  });
  const text = await res.text();
  return { status: res.status, headers: res.headers, text, json: text ? JSON.parse(text) : null };
}

// One request written by hand over a socket: `head` is sent at once, then
// `rest` once `sendRest` is called. Resolves with the raw answer's status
// line, headers and body when the service closes the connection.
export function rawExchange(port, head) {
  const socket = net.connect(port, "127.0.0.1");
  let data = Buffer.alloc(0);
  socket.on("connect", () => socket.write(head));
  socket.on("data", (d) => (data = Buffer.concat([data, d])));
  const answered = new Promise((resolve, reject) => {
    socket.on("error", reject);
    socket.on("close", () => {
      const text = data.toString("latin1");
      const split = text.indexOf("\r\n\r\n");
      resolve({ status: Number(text.slice(9, 12)), head: text.slice(0, split), body: text.slice(split + 4) });
    });
  });
  return {
    answered,
    connected: new Promise((resolve) => socket.on("connect", resolve)),
    send: (text) => socket.write(text),
    received: () => data.length,
  };
}
