// CORS as a real browser meets it: Debian's Chromium opens a page on an
// origin the service allows and one on an origin it does not; both make a
// call that needs a preflight (a JSON body).
import assert from "node:assert/strict";
import http from "node:http";
import { test } from "node:test";
import { chromium } from "playwright-core";
import { CHROMIUM, CHROMIUM_ARGS } from "../web/test_support/browser.mjs";
import { account, startService, tempDir } from "./test_support/service_process.mjs";

// A page on its own loopback port: its origin is http://127.0.0.1:<port>.
async function servePage() {
  const server = http.createServer((req, res) => {
    res.writeHead(200, { "Content-Type": "text/html" });
    res.end("<!doctype html><title>caller</title>");
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

const callFromPage = (page, base, body) =>
  page.evaluate(
    async ([url, text]) => {
      try {
        const res = await fetch(url, {
          method: "POST",
          headers: { "Content-Type": "application/json" },
          body: text,
        });
        return { status: res.status, json: await res.json() };
      } catch (e) {
        return { refused: e.name };
      }
    },
    [`${base}/api/account/check`, JSON.stringify(body)],
  );

test("a page on an allowed origin calls the service; a page on another origin is refused", async () => {
  const data = await tempDir();
  const acme = account(data, undefined, "create", "--name", "Acme");
  const allowed = await servePage();
  const stranger = await servePage();
  const service = await startService({ data, args: ["--allow-origin", allowed.origin] });
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });
  try {
    const page = await browser.newPage();
    await page.goto(allowed.origin);
    assert.deepEqual(await callFromPage(page, service.base, { device: "browser", key: acme.key }), {
      status: 200,
      json: { company: acme.company, name: "Acme" },
    });
    // An error answer is readable by the allowed page too.
    assert.deepEqual(await callFromPage(page, service.base, { device: "browser", key: "wrong" }), {
      status: 401,
      json: { error: "That account key isn't known to this service.", status: "key" },
    });

    const other = await browser.newPage();
    await other.goto(stranger.origin);
    assert.deepEqual(await callFromPage(other, service.base, { device: "elsewhere", key: acme.key }), {
      refused: "TypeError",
    });

    const log = await service.logWhen((lines) => lines.filter((l) => l.method === "OPTIONS").length >= 2);
    const preflights = log.filter((l) => l.method === "OPTIONS");
    assert.deepEqual(
      preflights.map((l) => l.status),
      [204, 403],
    );
    const devices = account(data, undefined, "devices", acme.company).map((d) => d.device);
    assert.deepEqual(devices, ["browser"], "the refused page's call never reached the account");
  } finally {
    await browser.close();
    await service.stop();
    await allowed.close();
    await stranger.close();
  }
});
