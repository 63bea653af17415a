// The content update loop end to end: a tree packed and signed with the
// test key by quorvane-publish into the service's updates folder, served by
// the real service, and checked, downloaded, verified and installed by the
// host's test build. Nothing else in the folder, or outside it, is served.
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";
import { freePort, hostFixture, startHost, waitUntilServing } from "../host/test_support/host_process.mjs";
import { publish, readTree, waitForReadyUpdate, writeTree } from "../host/test_support/update_folder.mjs";
import { rawExchange, startService, tempDir } from "./test_support/service_process.mjs";

const CONTENT = {
  "index.html": "<html><head></head><body>v10080</body></html>",
  "js/app.js": "export const version = 10080;\n",
};

test("an update published into the service's folder is installed by the host from the service", async () => {
  const data = await tempDir();
  const content = path.join(data, "content");
  await writeTree(content, CONTENT);
  const file = publish(content, "1.80", 10080, path.join(data, "desktop"));
  const service = await startService({ data });
  const fixture = await hostFixture("linux", null, { testKey: true });
  let host;
  try {
    const manifest = await fetch(`${service.base}/desktop/update.json`);
    assert.equal(manifest.status, 200);
    assert.equal(manifest.headers.get("cache-control"), "no-store");
    assert.equal(manifest.headers.get("content-type"), "application/json");
    assert.equal(await manifest.text(), await fs.readFile(path.join(data, "desktop/update.json"), "utf8"));

    host = startHost(fixture, await freePort(), {
      QV_HOST_UPDATE_FOLDER: `${service.base}/desktop/`,
      QV_HOST_TIME_SCALE: "0.05",
    });
    await waitUntilServing(host);
    assert.equal(await waitForReadyUpdate(host, 20_000), "1.80");
    const app = path.join(fixture.dataDir, "App");
    assert.equal(await fs.readFile(path.join(app, "current"), "utf8"), "10080");
    assert.deepEqual(await readTree(path.join(app, "10080")), CONTENT);
    await service.logWhen((log) => log.some((l) => l.route === `/desktop/${file}` && l.status === 200));
  } finally {
    await host?.stop();
    await fixture.remove();
    await service.stop();
  }
});

test("the updates folder serves only its own plain files", async () => {
  const data = await tempDir();
  await fs.mkdir(path.join(data, "desktop/sub"), { recursive: true });
  await fs.writeFile(path.join(data, "desktop/web-1.80-000000000000.zip"), "zip");
  await fs.writeFile(path.join(data, "desktop/.hidden"), "hidden");
  await fs.writeFile(path.join(data, "desktop/sub/inner.zip"), "inner");
  await fs.symlink(path.join(data, "service.db"), path.join(data, "desktop/db.zip"));
  const service = await startService({ data });
  try {
    const archive = await fetch(`${service.base}/desktop/web-1.80-000000000000.zip`);
    assert.equal(archive.status, 200);
    assert.equal(await archive.text(), "zip");
    for (const target of [
      "/desktop/../service.db",
      "/desktop/%2e%2e/service.db",
      "/desktop/..%2fservice.db",
      "/desktop/.hidden",
      "/desktop/sub/inner.zip",
      "/desktop/sub",
      "/desktop/db.zip",
      "/desktop//etc/passwd",
      "/desktop/update.json",
      "/desktop/",
    ]) {
      const answer = await rawExchange(
        service.port,
        `GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`,
      ).answered;
      assert.equal(answer.status, 404, target);
      assert.deepEqual(
        JSON.parse(answer.body),
        { error: "There is no such call.", status: "not_found" },
        target,
      );
    }
  } finally {
    await service.stop();
  }
});
