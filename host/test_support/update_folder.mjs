// An update folder for the process tests: content trees packed and signed by
// the publishing tool, served over loopback HTTP by a server started in the
// test, which writes down every path it is asked for. The hosts that install
// from it are the quorvane_testkey builds, which trust the test key below.
import { execFileSync } from "node:child_process";
import { createReadStream } from "node:fs";
import fs from "node:fs/promises";
import http from "node:http";
import path from "node:path";
import { ROOT } from "./host_process.mjs";

export const PUBLISH = path.join(ROOT, "build/native/host/quorvane-publish");
// The private half of the key quorvane_testkey is built with; never the
// release key.
export const TEST_KEY = path.join(ROOT, "host/test_support/update_test_key.pem");

// files: relative path → content.
export async function writeTree(dir, files) {
  for (const [name, content] of Object.entries(files)) {
    await fs.mkdir(path.dirname(path.join(dir, name)), { recursive: true });
    await fs.writeFile(path.join(dir, name), content);
  }
}

// Every file under `dir` as relative path (with "/") → content.
export async function readTree(dir) {
  const files = {};
  for (const entry of await fs.readdir(dir, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const file = path.join(entry.parentPath, entry.name);
    files[path.relative(dir, file).split(path.sep).join("/")] = await fs.readFile(file, "utf8");
  }
  return files;
}

// Packs `content` as version `v` number `n` into `out` (the archive and
// update.json); returns the archive's file name.
export function publish(content, v, n, out, key = TEST_KEY) {
  return execFileSync(PUBLISH, ["pack", content, v, String(n), key, out], { encoding: "utf8" }).trim();
}

// Serves the files of `dir` under /desktop/ on a free loopback port.
export async function serveFolder(dir) {
  const requests = [];
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    const name = req.url.slice("/desktop/".length);
    if (!req.url.startsWith("/desktop/") || !/^[\w.-]+$/.test(name)) return res.writeHead(404).end();
    const file = path.join(dir, name);
    fs.stat(file).then(
      (stat) => {
        res.writeHead(200, { "Content-Length": stat.size });
        createReadStream(file).pipe(res);
      },
      () => res.writeHead(404).end(),
    );
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    folder: `http://127.0.0.1:${server.address().port}/desktop/`,
    requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Waits until the host's "/__update" answers a version text, sending
// heartbeats meanwhile so that a host on a short time scale stays up.
export async function waitForReadyUpdate(host, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    await (await fetch(`${host.base}/__ping`)).arrayBuffer();
    const text = await (await fetch(`${host.base}/__update`)).text();
    if (text) return text;
    if (Date.now() > deadline) throw new Error(`no update was ready after ${timeoutMs} ms`);
    await new Promise((r) => setTimeout(r, 20));
  }
}
