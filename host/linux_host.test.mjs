// The Linux host as a process: routes on a real socket, the hand-over to a
// running host, a port held by another program, the idle exit, installed
// content and the fall-back to the default browser.
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import http from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { freePort, hostFixture, startHost, waitUntilServing } from "./test_support/host_process.mjs";
import { routeTests } from "./test_support/route_cases.mjs";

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

  test("without any heartbeat the host ends at the check after 180 s", async () => {
    const fixture = await hostFixture("linux");
    try {
      const run = startHost(fixture, await freePort(), { QV_HOST_TIME_SCALE: SCALE });
      const { code, ms } = await run.exited;
      assert.equal(code, 0);
      assert.ok(ms >= 181 * second && ms < 200 * second + 500, `ended after ${ms} ms`);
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
