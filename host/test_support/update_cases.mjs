// The update tests every build of the host must pass beside its own install
// test.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";
import { freePort, hostFixture, startHost, waitUntilServing } from "./host_process.mjs";
import { PUBLISH, publish, serveFolder, writeTree } from "./update_folder.mjs";

// kind and getWine as for hostFixture; scale: the host's time scale.
export function otherKeyTest(kind, getWine, scale) {
  test("an update signed by another key is refused before its archive is fetched", async () => {
    const fixture = await hostFixture(kind, getWine(), { testKey: true });
    const otherKey = path.join(fixture.dir, "other-key.pem");
    execFileSync(PUBLISH, ["key", otherKey]);
    await writeTree(path.join(fixture.dir, "content"), { "index.html": "<html></html>" });
    publish(path.join(fixture.dir, "content"), "1.80", 10080, path.join(fixture.dir, "out"), otherKey);
    const server = await serveFolder(path.join(fixture.dir, "out"));
    const host = startHost(fixture, await freePort(), {
      QV_HOST_UPDATE_FOLDER: server.folder,
      QV_HOST_TIME_SCALE: scale,
    });
    try {
      await waitUntilServing(host, 60_000);
      while (server.requests.length === 0) await new Promise((r) => setTimeout(r, 20));
      await new Promise((r) => setTimeout(r, 1000));
      assert.deepEqual(server.requests, ["/desktop/update.json"]);
      assert.equal(await (await fetch(`${host.base}/__update`)).text(), "");
      await assert.rejects(fs.access(path.join(fixture.dataDir, "App")));
    } finally {
      await host.stop();
      await server.close();
      await fixture.remove();
    }
  });
}
