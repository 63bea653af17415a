// Starts real host processes for the process tests: the Linux build, or the
// Windows build under Wine. Each host gets a folder of its own with a copy of
// the executable (and a setup.json beside it), a data folder, a fake browser
// that writes down the arguments it was started with, and a file for the
// warnings it would show.
import { spawn, execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import fs from "node:fs/promises";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const LINUX_HOST = path.join(ROOT, "build/native/host/quorvane");
export const WINDOWS_HOST = path.join(ROOT, "build/windows/quorvane.exe");
// The same hosts built with the test update key (test_support/update_folder.mjs).
export const LINUX_TESTKEY_HOST = path.join(ROOT, "build/native/host/quorvane_testkey");
export const WINDOWS_TESTKEY_HOST = path.join(ROOT, "build/windows/quorvane_testkey.exe");
const WINE = existsSync("/usr/lib/wine/wine64") ? "/usr/lib/wine/wine64" : "wine64";

export const SETUP_JSON = '{"app":"Quorvane","kind":"setup","settings":{"company":"Test Painting"}}';

export async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// A Wine prefix for the whole test file; its first start takes a while.
export async function createWinePrefix() {
  const prefix = await fs.mkdtemp(path.join(os.tmpdir(), "qv-wine-"));
  const env = { ...process.env, WINEPREFIX: prefix, WINEDEBUG: "-all" };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  execFileSync(WINE, ["wineboot", "-i"], { env, stdio: "ignore", timeout: 180_000 });
  return {
    prefix,
    async remove() {
      try {
        execFileSync(path.join(path.dirname(WINE), "wineserver"), ["-k"], { env, stdio: "ignore" });
      } catch {
        // The server may already have gone by itself.
      }
      await fs.rm(prefix, { recursive: true, force: true });
    },
  };
}

const windowsPath = (p) => "Z:" + p.replaceAll("/", "\\");

// kind: "linux" or "windows" (with wine: the prefix from createWinePrefix);
// testKey: the build that installs updates signed with the test key.
export async function hostFixture(kind, wine, { testKey = false } = {}) {
  const dir = await fs.mkdtemp(path.join(os.tmpdir(), "qv-host-"));
  const bin = path.join(dir, "bin");
  await fs.mkdir(bin);
  const hosts = testKey ? [WINDOWS_TESTKEY_HOST, LINUX_TESTKEY_HOST] : [WINDOWS_HOST, LINUX_HOST];
  const source = kind === "windows" ? hosts[0] : hosts[1];
  const exe = path.join(bin, path.basename(source));
  await fs.copyFile(source, exe);
  await fs.writeFile(path.join(bin, "setup.json"), SETUP_JSON);
  const browserLog = path.join(dir, "browser-args.txt");
  const fakeBrowser = path.join(dir, "fake-browser");
  // Written whole and then renamed, so a reader never sees half of it.
  await fs.writeFile(
    fakeBrowser,
    `#!/bin/sh\nprintf '%s\\n' "$@" > '${browserLog}.part' && mv '${browserLog}.part' '${browserLog}'\n`,
    { mode: 0o755 },
  );
  const messageFile = path.join(dir, "message.txt");
  const xdg = path.join(dir, "xdg");
  const onWindows = kind === "windows";
  const dataDir = onWindows
    ? path.join(wine.prefix, "drive_c/users", os.userInfo().username, "AppData/Local/Quorvane")
    : path.join(xdg, "Quorvane");
  const hostPath = onWindows ? windowsPath : (p) => p;
  return {
    kind,
    dir,
    exe,
    dataDir,
    browserLog,
    messageFile,
    fakeBrowser,
    hostPath,
    env(extra = {}) {
      const env = {
        ...process.env,
        XDG_DATA_HOME: xdg,
        QV_HOST_BROWSER: hostPath(fakeBrowser),
        QV_HOST_MESSAGE_FILE: hostPath(messageFile),
        ...extra,
      };
      // No test may open anything on a display.
      delete env.DISPLAY;
      delete env.WAYLAND_DISPLAY;
      if (onWindows) Object.assign(env, { WINEPREFIX: wine.prefix, WINEDEBUG: "-all" });
      return env;
    },
    async browserArgs() {
      try {
        return (await fs.readFile(browserLog, "utf8")).split("\n").slice(0, -1);
      } catch {
        return null;
      }
    },
    // The host starts the browser without waiting for it, so on a busy
    // machine its arguments can arrive after the host has ended.
    async browserArgsSoon(ms = 5000) {
      for (const end = Date.now() + ms; ;) {
        const args = await this.browserArgs();
        if (args || Date.now() > end) return args;
        await new Promise((r) => setTimeout(r, 25));
      }
    },
    async message() {
      try {
        return await fs.readFile(messageFile, "utf8");
      } catch {
        return null;
      }
    },
    async remove() {
      await fs.rm(dir, { recursive: true, force: true });
    },
  };
}

// Starts the fixture's host on `port`; `exited` resolves with its exit code
// and how long it ran. `fileLimit` (Linux only) caps the host's open files,
// sockets included.
export function startHost(fixture, port, extraEnv = {}, { fileLimit } = {}) {
  const env = fixture.env({ QV_HOST_PORT: String(port), ...extraEnv });
  const [command, args] =
    fixture.kind === "windows"
      ? [WINE, [fixture.exe]]
      : fileLimit
        ? ["sh", ["-c", `ulimit -n ${fileLimit} && exec "$0"`, fixture.exe]]
        : [fixture.exe, []];
  const started = Date.now();
  const child = spawn(command, args, { env, stdio: ["ignore", "ignore", "pipe"] });
  let stderr = "";
  child.stderr.on("data", (d) => (stderr += d));
  const exited = new Promise((resolve) =>
    child.on("exit", (code, signal) => resolve({ code, signal, ms: Date.now() - started })),
  );
  return {
    child,
    port,
    base: `http://127.0.0.1:${port}`,
    exited,
    stderr: () => stderr,
    stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill("SIGKILL");
      return exited;
    },
  };
}

// Waits until the host answers. Asks "/__update", which is not a heartbeat.
export async function waitUntilServing(host, timeoutMs = 30_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      const res = await fetch(`${host.base}/__update`);
      await res.arrayBuffer();
      return;
    } catch (e) {
      if (Date.now() > deadline || host.child.exitCode !== null) throw e;
      await new Promise((r) => setTimeout(r, 25));
    }
  }
}

// One request exactly as written, path and Host header and all (fetch would
// clean the path and always names the address it connected to). `host: null`
// sends no Host header.
export function rawRequest(port, target, { method = "GET", host = `127.0.0.1:${port}` } = {}) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, "127.0.0.1");
    let data = Buffer.alloc(0);
    const hostLine = host === null ? "" : `Host: ${host}\r\n`;
    socket.on("connect", () =>
      socket.write(`${method} ${target} HTTP/1.1\r\n${hostLine}Connection: close\r\n\r\n`),
    );
    socket.on("data", (d) => (data = Buffer.concat([data, d])));
    socket.on("error", reject);
    socket.on("end", () => {
      const text = data.toString("latin1");
      const split = text.indexOf("\r\n\r\n");
      resolve({ status: Number(text.slice(9, 12)), body: text.slice(split + 4) });
    });
  });
}
