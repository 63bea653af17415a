// Headless Chromium (Debian's, never a downloaded one) against the real
// desktop host serving its built-in content on a loopback port of its own.
import { spawn } from "node:child_process";
import fs from "node:fs/promises";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const HOST = process.env.QV_HOST ?? path.join(root, "build/native/host/quorvane");
export const CHROMIUM = process.env.QV_CHROMIUM ?? "/usr/bin/chromium";

export const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// Starts the host with its own data folder; its own app window is a program
// that does nothing, since the tests drive their own browser.
export async function startHost(env = {}) {
  const data = await fs.mkdtemp(path.join(os.tmpdir(), "qv-data-"));
  const port = await freePort();
  const hostEnv = {
    ...process.env,
    XDG_DATA_HOME: data,
    QV_HOST_PORT: String(port),
    QV_HOST_BROWSER: "/bin/true",
  };
  delete hostEnv.DISPLAY;
  delete hostEnv.WAYLAND_DISPLAY;
  const child = spawn(HOST, [], { env: { ...hostEnv, ...env }, stdio: "ignore" });
  const exited = new Promise((resolve) => child.on("exit", resolve));
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; ; i++) {
    try {
      await (await fetch(`${base}/__update`)).arrayBuffer();
      break;
    } catch (e) {
      if (i > 400 || child.exitCode !== null)
        throw new Error(`the host at ${HOST} did not start: ${e.message}`);
      await new Promise((r) => setTimeout(r, 25));
    }
  }
  return {
    base,
    port,
    child,
    data,
    exited,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill("SIGKILL");
      await exited;
      await fs.rm(data, { recursive: true, force: true });
    },
  };
}

// `init` runs in the page before any of its scripts (to take a browser
// facility away, for example).
export async function openApp(route = "/", { init } = {}) {
  const host = await startHost();
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });
  const page = await (await browser.newContext()).newPage();
  if (init) await page.addInitScript(init);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e));
  await page.goto(`${host.base}${route}`);
  await page.waitForFunction(() => document.documentElement.dataset.core);
  return {
    page,
    errors,
    // A second window of the application on the same device (the same
    // browser profile, so the same storage); its page errors count too.
    async openWindow(at = route) {
      const other = await page.context().newPage();
      other.on("pageerror", (e) => errors.push(e));
      await other.goto(`${host.base}${at}`);
      await other.waitForFunction(() => document.documentElement.dataset.core === "ready");
      return other;
    },
    async close() {
      await browser.close();
      await host.stop();
    },
  };
}

// The application on a device where the disclaimer is accepted and set-up is
// done, so the route opens straight away.
export async function openReadyApp(route = "/", options = {}) {
  const app = await openApp("/", options);
  await app.page.evaluate(() => {
    Collections.settings.termsAccepted = { v: 1, date: "2026-01-05", by: "Test" };
    Collections.settings.setupDone = true;
    Collections.saveSettings();
  });
  await app.page.goto(app.page.url().replace(/#.*$/, "").replace(/\/$/, "") + route);
  await reload(app.page);
  return app;
}

// A reload of the application, waiting until its core is ready again.
export async function reload(page) {
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
}

// Fills the key-value storage until it refuses, as a device with years of
// data would; the number of 256 KiB fillers it took.
export function fillKeyValueStorage(page) {
  return page.evaluate(() => {
    const chunk = "x".repeat(256 * 1024);
    let i = 0;
    try {
      for (;;) localStorage.setItem(`filler.${i++}`, chunk);
    } catch {
      return i - 1;
    }
  });
}

// Fills the key-value storage to its last byte: not even a short list fits.
export function fillToTheLastByte(page) {
  return page.evaluate(() => {
    let i = 0;
    for (const size of [256 * 1024, 16 * 1024, 1024, 64, 1]) {
      const chunk = "x".repeat(size);
      try {
        for (;;) localStorage.setItem(`filler.${i++}`, chunk);
      } catch {
        // Full at this size: the next, smaller one fills the rest.
      }
    }
  });
}
