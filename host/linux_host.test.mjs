// The Linux host as a process: routes on a real socket, the hand-over to a
// running host, a port held by another program, the idle exit, installed
// content, the fall-back to the default browser, and idle, slow and many
// clients.
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import http from "node:http";
import net from "node:net";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { freePort, hostFixture, startHost, waitUntilServing } from "./test_support/host_process.mjs";
import { routeTests } from "./test_support/route_cases.mjs";
import { slowClientsAreDropped } from "./test_support/slow_client_cases.mjs";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const PORT_MESSAGE =
  "Quorvane couldn't start because another program is using port {port}.\n\nRestart the computer and try again.";

describe("Linux host", () => {
  let fixture;
  let host;
  before(async () => {
    fixture = await hostFixture("linux");
    host = startHost(fixture, await freePort());
    await waitUntilServing(host);
  });
  after(async () => {
    await host.stop();
    await fixture.remove();
  });

  routeTests(() => host);

  test("the app window gets the five arguments", async () => {
    assert.deepEqual(await fixture.browserArgsSoon(), [
      `--app=http://127.0.0.1:${host.port}/`,
      `--user-data-dir=${path.join(fixture.dataDir, "WebData")}`,
      "--no-first-run",
      "--no-default-browser-check",
      "--window-size=1100,900",
    ]);
    assert.ok((await fs.stat(path.join(fixture.dataDir, "WebData"))).isDirectory());
  });

  test("a second start opens a window against the running host and ends at once", async () => {
    const second = await hostFixture("linux");
    try {
      const run = startHost(second, host.port);
      const { code, ms } = await run.exited;
      assert.equal(code, 0);
      assert.ok(ms < 2000, `ended after ${ms} ms`);
      assert.equal((await second.browserArgsSoon())[0], `--app=http://127.0.0.1:${host.port}/`);
      assert.equal(await second.message(), null);
      assert.equal(await (await fetch(`${host.base}/__ping`)).text(), "quorvane");
    } finally {
      await second.remove();
    }
  });
});

describe("a port held by another program", () => {
  for (const [what, status, body] of [
    ["answers something else", 200, "hello"],
    ["answers the ping body with another status", 404, "quorvane"],
    ["answers more than the ping body", 200, "quorvane!"],
  ]) {
    test(`that ${what} gives the message and no window`, async () => {
      const other = http.createServer((req, res) => res.writeHead(status).end(body));
      const port = await freePort();
      await new Promise((r) => other.listen(port, "127.0.0.1", r));
      const fixture = await hostFixture("linux");
      try {
        const run = startHost(fixture, port);
        const { code } = await run.exited;
        const message = PORT_MESSAGE.replace("{port}", port);
        assert.equal(code, 1);
        assert.equal(await fixture.message(), message);
        assert.equal(await fixture.browserArgs(), null);
      } finally {
        other.close();
        await fixture.remove();
      }
    });
  }

  test("that never answers gives the message after the 2 s time-out, also on standard error", async () => {
    const silent = http.createServer(() => {});
    const port = await freePort();
    await new Promise((r) => silent.listen(port, "127.0.0.1", r));
    const fixture = await hostFixture("linux");
    try {
      const run = startHost(fixture, port, { QV_HOST_MESSAGE_FILE: "" });
      const { code, ms } = await run.exited;
      assert.equal(code, 1);
      assert.ok(ms >= 2000 && ms < 4000, `ended after ${ms} ms`);
      assert.equal(run.stderr(), PORT_MESSAGE.replace("{port}", port) + "\n");
      assert.equal(await fixture.browserArgs(), null);
    } finally {
      silent.closeAllConnections();
      silent.close();
      await fixture.remove();
    }
  });
});

describe("idle exit (one host second is 20 ms here)", () => {
  const SCALE = "0.02";
  const second = 20;

  // The host counts whole seconds, so a start late in its first second can
  // make the 18th check (180 s and a little) already read 181.
  test("without any heartbeat the host ends at the check after 180 s", async () => {
    const fixture = await hostFixture("linux");
    try {
      const run = startHost(fixture, await freePort(), { QV_HOST_TIME_SCALE: SCALE });
      const { code, ms } = await run.exited;
      assert.equal(code, 0);
      assert.ok(ms >= 180 * second && ms < 200 * second + 500, `ended after ${ms} ms`);
    } finally {
      await fixture.remove();
    }
  });

  test("heartbeats keep it running; it ends 150 to 161 s after the last one", async () => {
    const fixture = await hostFixture("linux");
    try {
      const run = startHost(fixture, await freePort(), { QV_HOST_TIME_SCALE: SCALE });
      await waitUntilServing(run);
      let last = 0;
      const until = Date.now() + 250 * second;
      while (Date.now() < until) {
        await (await fetch(`${run.base}/__ping`)).text();
        last = Date.now();
        await sleep(50 * second);
      }
      assert.equal(run.child.exitCode, null, "still running after 250 s with heartbeats");
      await run.exited;
      const quiet = Date.now() - last;
      assert.ok(quiet >= 150 * second && quiet < 161 * second + 500, `ended ${quiet} ms after the last ping`);
    } finally {
      await fixture.remove();
    }
  });
});

test("a browser that outlives the host does not keep its port", async () => {
  const fixture = await hostFixture("linux");
  const lingering = path.join(fixture.dir, "lingering-browser");
  await fs.writeFile(lingering, "#!/bin/sh\nexec sleep 8\n", { mode: 0o755 });
  const port = await freePort();
  const first = startHost(fixture, port, { QV_HOST_BROWSER: lingering, QV_HOST_TIME_SCALE: "0.01" });
  try {
    assert.equal((await first.exited).code, 0, "the first host ended by its idle exit");
    const next = startHost(fixture, port);
    try {
      await waitUntilServing(next);
      assert.equal(await fixture.message(), null);
    } finally {
      await next.stop();
    }
  } finally {
    await fixture.remove();
  }
});

describe("installed content", () => {
  for (const [current, served] of [
    ["10080\n", "installed"],
    ["10075", "built-in"],
    ["10081", "built-in"], // no such folder
  ]) {
    test(`App/current holding ${JSON.stringify(current)} serves the ${served} content`, async () => {
      const fixture = await hostFixture("linux");
      const app = path.join(fixture.dataDir, "App");
      await fs.mkdir(path.join(app, "10080/guide"), { recursive: true });
      await fs.writeFile(path.join(app, "current"), current);
      await fs.writeFile(path.join(app, "10080/index.html"), "<html><head></head><body>v10080</body></html>");
      await fs.writeFile(path.join(app, "10080/guide/index.html"), "guide 10080");
      await fs.writeFile(path.join(app, "secret.txt"), "SECRET");
      const run = startHost(fixture, await freePort());
      try {
        await waitUntilServing(run);
        const page = await (await fetch(`${run.base}/`)).text();
        const guide = await fetch(`${run.base}/guide/`);
        if (served === "installed") {
          assert.match(
            page,
            /^<html><head><script>window\.DESKTOP_HOST=true;.*<\/script><\/head><body>v10080/,
          );
          assert.equal(await guide.text(), "guide 10080");
          for (const target of ["/../secret.txt", "/%2e%2e/secret.txt", "/guide/..%2f..%2fsecret.txt"]) {
            const res = await fetch(`${run.base}${target}`);
            assert.equal(res.status, 404, target);
          }
        } else {
          assert.match(page, /<title>Quorvane<\/title>/);
          assert.equal(guide.status, 404);
        }
      } finally {
        await run.stop();
        await fixture.remove();
      }
    });
  }
});

test("with no browser to start, the default browser opens the address", async () => {
  const fixture = await hostFixture("linux");
  const bin = path.join(fixture.dir, "opener");
  await fs.mkdir(bin);
  const opened = path.join(fixture.dir, "opened.txt");
  await fs.writeFile(path.join(bin, "xdg-open"), `#!/bin/sh\nprintf '%s\\n' "$@" > '${opened}'\n`, {
    mode: 0o755,
  });
  const run = startHost(fixture, await freePort(), {
    QV_HOST_BROWSER: path.join(fixture.dir, "no-such-browser"),
    PATH: `${bin}:${process.env.PATH}`,
  });
  try {
    await waitUntilServing(run);
    for (let i = 0; i < 100 && !(await fs.stat(opened).catch(() => null)); i++) await sleep(20);
    assert.equal(await fs.readFile(opened, "utf8"), `http://127.0.0.1:${run.port}/\n`);
  } finally {
    await run.stop();
    await fixture.remove();
  }
});

describe("idle, slow and many clients", () => {
  // Resident memory and processor time of a process, from /proc.
  const residentBytes = async (pid) =>
    Number((await fs.readFile(`/proc/${pid}/status`, "utf8")).match(/VmRSS:\s+(\d+) kB/)[1]) * 1024;
  const cpuTicks = async (pid) => {
    const stat = await fs.readFile(`/proc/${pid}/stat`, "utf8");
    const [utime, stime] = stat
      .slice(stat.lastIndexOf(")") + 2)
      .split(" ")
      .slice(11, 13);
    return Number(utime) + Number(stime);
  };
  // Clients that connect, maybe send a request, and read nothing.
  const openClients = async (port, count, request = "") => {
    const sockets = await Promise.all(
      Array.from(
        { length: count },
        () =>
          new Promise((resolve, reject) => {
            const socket = net.connect(port, "127.0.0.1", () => {
              socket.pause();
              socket.write(request);
              resolve(socket);
            });
            socket.on("error", reject);
          }),
      ),
    );
    for (const socket of sockets) socket.on("error", () => {});
    return sockets;
  };

  test("idle and slow clients are dropped after the time-out while /__ping keeps answering", async () => {
    const fixture = await hostFixture("linux");
    // One host second is 20 ms: the 30 s connection time-out is 600 ms.
    const run = startHost(fixture, await freePort(), { QV_HOST_TIME_SCALE: "0.02" });
    try {
      await waitUntilServing(run);
      await slowClientsAreDropped(run, { timeoutMs: 600, lateMs: 1000 });
    } finally {
      await run.stop();
      await fixture.remove();
    }
  });

  test("out of file handles, the host waits instead of spinning and answers once clients time out", async () => {
    const fixture = await hostFixture("linux");
    // One host second is 100 ms: the connection time-out is 3 s.
    const run = startHost(fixture, await freePort(), { QV_HOST_TIME_SCALE: "0.1" }, { fileLimit: 40 });
    let clients = [];
    try {
      await waitUntilServing(run);
      clients = await openClients(run.port, 45);
      await sleep(200);
      const before = await cpuTicks(run.child.pid);
      await sleep(1000);
      const used = (await cpuTicks(run.child.pid)) - before;
      assert.ok(used <= 8, `the host used ${used * 10} ms of processor time in 1 s`);
      const started = Date.now();
      const res = await fetch(`${run.base}/__ping`, { signal: AbortSignal.timeout(10_000) });
      assert.equal(await res.text(), "quorvane");
      assert.ok(Date.now() - started < 6000, `answered after ${Date.now() - started} ms`);
    } finally {
      for (const socket of clients) socket.destroy();
      await run.stop();
      await fixture.remove();
    }
  });

  test("installed files are sent from disk: readers that stop reading hold no copies", async () => {
    const fixture = await hostFixture("linux");
    const folder = path.join(fixture.dataDir, "App/10080");
    await fs.mkdir(folder, { recursive: true });
    await fs.writeFile(path.join(fixture.dataDir, "App/current"), "10080");
    await fs.writeFile(path.join(folder, "index.html"), "<html><head></head></html>");
    const size = 4 << 20;
    await fs.writeFile(path.join(folder, "big.wasm"), Buffer.alloc(size, 7));
    const run = startHost(fixture, await freePort());
    let clients = [];
    try {
      await waitUntilServing(run);
      const whole = await (await fetch(`${run.base}/big.wasm`)).arrayBuffer();
      assert.equal(whole.byteLength, size);
      const before = await residentBytes(run.child.pid);
      const request = `GET /big.wasm HTTP/1.1\r\nHost: 127.0.0.1:${run.port}\r\n\r\n`;
      clients = await openClients(run.port, 30, request);
      await sleep(1000);
      const grown = (await residentBytes(run.child.pid)) - before;
      // Holding the file once per reader would be 120 MB.
      assert.ok(grown < 24 << 20, `grew by ${(grown / 2 ** 20).toFixed(1)} MB`);
      assert.equal(await (await fetch(`${run.base}/__ping`)).text(), "quorvane");
    } finally {
      for (const socket of clients) socket.destroy();
      await run.stop();
      await fixture.remove();
    }
  });
});
