// Content updates end to end against the real host process (the Linux build
// with the test update key): a tree packed and signed by the publishing tool,
// served over loopback HTTP, installed by the host's update task, announced
// once in the page, and served from the next start.
// One host second is 50 ms here: the update check runs 400 ms after start,
// the page asks "/__update" every 3 s.
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";
import { chromium } from "playwright-core";
import { CHROMIUM, CHROMIUM_ARGS } from "../web/test_support/browser.mjs";
import { freePort, hostFixture, startHost, waitUntilServing } from "./test_support/host_process.mjs";
import { otherKeyTest } from "./test_support/update_cases.mjs";
import {
  publish,
  readTree,
  serveFolder,
  waitForReadyUpdate,
  writeTree,
} from "./test_support/update_folder.mjs";

const SCALE = "0.05";
const NOTICE = "Quorvane 1.80 is ready. Close Quorvane and open it again to use it.";
const CONTENT = {
  "index.html": "<html><head></head><body>v10080</body></html>",
  "js/app.js": "export const version = 10080;\n",
  "guide/index.html": "guide 10080",
};

test("a signed update is installed, announced once in the page and served from the next start", async () => {
  const fixture = await hostFixture("linux", null, { testKey: true });
  await writeTree(path.join(fixture.dir, "content"), CONTENT);
  const file = publish(path.join(fixture.dir, "content"), "1.80", 10080, path.join(fixture.dir, "out"));
  const server = await serveFolder(path.join(fixture.dir, "out"));
  const env = { QV_HOST_UPDATE_FOLDER: server.folder, QV_HOST_TIME_SCALE: SCALE };
  const app = path.join(fixture.dataDir, "App");
  let host = startHost(fixture, await freePort(), env);
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });
  try {
    await waitUntilServing(host);
    const page = await browser.newPage();
    await page.goto(`${host.base}/`);
    assert.equal(await waitForReadyUpdate(host, 20_000), "1.80");
    assert.deepEqual(server.requests, ["/desktop/update.json", `/desktop/${file}`]);
    assert.equal(await fs.readFile(path.join(app, "current"), "utf8"), "10080");
    assert.deepEqual((await fs.readdir(app)).sort(), ["10080", "current"]);
    assert.deepEqual(await readTree(path.join(app, "10080")), CONTENT);

    // The running host keeps its built-in content; the page says once that
    // the new one is ready, and a later poll adds no second notice.
    assert.match(await (await fetch(`${host.base}/`)).text(), /<title>Quorvane<\/title>/);
    const notice = page.getByText(NOTICE);
    await notice.waitFor({ timeout: 10_000 });
    await page.waitForTimeout(3500);
    assert.equal(await notice.count(), 1);
    await page.close();

    await host.stop();
    host = startHost(fixture, await freePort(), env);
    await waitUntilServing(host);
    const served = await (await fetch(`${host.base}/`)).text();
    assert.match(served, /^<html><head><script>window\.DESKTOP_HOST=true;.*<\/script><\/head><body>v10080/);
    assert.equal(await (await fetch(`${host.base}/js/app.js`)).text(), CONTENT["js/app.js"]);
    assert.equal(await (await fetch(`${host.base}/guide/`)).text(), CONTENT["guide/index.html"]);

    // The same version again is no update: only the envelope is fetched.
    const asked = server.requests.length;
    while (server.requests.length === asked) await new Promise((r) => setTimeout(r, 20));
    await new Promise((r) => setTimeout(r, 500));
    assert.deepEqual(server.requests.slice(asked), ["/desktop/update.json"]);
    assert.equal(await (await fetch(`${host.base}/__update`)).text(), "");
  } finally {
    await browser.close();
    await host.stop();
    await server.close();
    await fixture.remove();
  }
});

otherKeyTest("linux", () => null, SCALE);
