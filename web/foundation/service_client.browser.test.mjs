import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../test_support/browser.mjs";
import { closedPort, startStandIn } from "../test_support/service_stand_in.mjs";

const OFFLINE = "The account service can't be reached. Check the connection and try again.";

// One call through the app's client, with the account's texts, stopped by
// its caller after `cancelAfterMs` when given.
const call = (page, path, { timeoutMs, cancelAfterMs } = {}) =>
  page.evaluate(
    async ([path, timeoutMs, cancelAfterMs]) => {
      const { ServiceClient } = await import("/foundation/service_client.js");
      const stop = new AbortController();
      if (cancelAfterMs !== undefined) setTimeout(() => stop.abort(), cancelAfterMs);
      return ServiceClient.call(
        path,
        { note: "n" },
        { feature: "account", take: ["company", "name"], timeoutMs, signal: stop.signal },
      );
    },
    [path, timeoutMs, cancelAfterMs],
  );

const useAccount = (page, account) =>
  page.evaluate((account) => {
    Object.assign(Collections.settings.account, account);
    Collections.saveSettings();
  }, account);

test("the service client: each way a call can end, and never a throw", async () => {
  const app = await openReadyApp("/");
  const { page } = app;
  const standIn = await startStandIn(new URL(page.url()).origin);
  const logged = [];
  page.on("console", (m) => logged.push(m.text()));
  try {
    // No address anywhere: the feature's own sentence, and nothing is sent.
    assert.deepEqual(await call(page, "/api/account/check"), {
      ok: false,
      error: "The account service isn't set up in this copy of the app.",
      status: "unset",
    });

    // Nothing listening at the address.
    await useAccount(page, { base: `http://127.0.0.1:${await closedPort()}`, key: "K-secret" });
    assert.deepEqual(await call(page, "/api/account/check"), {
      ok: false,
      error: OFFLINE,
      status: "offline",
    });

    await useAccount(page, { base: `${standIn.base}/` });
    const cases = [
      { answer: { status: 500, body: "{}" }, outcome: { error: "Server error (500).", status: "http500" } },
      {
        answer: { status: 400, body: JSON.stringify({ error: "X", status: "y" }) },
        outcome: { error: "X", status: "y" },
      },
      {
        answer: { status: 502, type: "text/html", body: `<html>${"Bad gateway ".repeat(400000)}</html>` },
        outcome: { error: "Server error (502).", status: "http502" },
      },
      {
        answer: { status: 200, body: "[]" },
        outcome: { error: "Server error (200).", status: "http200" },
      },
    ];
    for (const c of cases) {
      standIn.answer("/api/account/check", c.answer);
      assert.deepEqual(
        await call(page, "/api/account/check"),
        { ok: false, ...c.outcome },
        c.answer.body.slice(0, 40),
      );
    }

    // A success gives only the fields the caller named.
    standIn.answer("/api/account/check", {
      status: 200,
      body: JSON.stringify({ company: "c9", name: "Birch Painting", secret: "s" }),
    });
    assert.deepEqual(await call(page, "/api/account/check"), {
      ok: true,
      data: { company: "c9", name: "Birch Painting" },
    });
    // The body carries this device and the key over the caller's fields.
    const installId = await page.evaluate(() => Collections.settings.installId);
    assert.match(installId, /\S/);
    const sent = standIn.received.at(-1);
    assert.equal(sent.path, "/api/account/check");
    assert.equal(sent.type, "application/json");
    assert.deepEqual(JSON.parse(sent.body), { note: "n", device: installId, key: "K-secret" });

    // A service that never answers: the time-out ends the call; the caller can stop one too.
    standIn.answer("/api/account/slow", { never: true });
    assert.deepEqual(await call(page, "/api/account/slow", { timeoutMs: 300 }), {
      ok: false,
      error: OFFLINE,
      status: "offline",
    });
    assert.deepEqual(await call(page, "/api/account/slow", { cancelAfterMs: 100 }), {
      ok: false,
      error: "The call was cancelled.",
      status: "cancelled",
    });

    // The browser says it is offline: no request is tried.
    const before = standIn.received.length;
    await page.evaluate(() =>
      Object.defineProperty(navigator, "onLine", { configurable: true, get: () => false }),
    );
    assert.deepEqual(await call(page, "/api/account/check"), {
      ok: false,
      error: OFFLINE,
      status: "offline",
    });
    assert.equal(standIn.received.length, before);
    await page.evaluate(() => delete navigator.onLine);

    // An address that came in around Settings (an edited backup), and a path outside the API.
    await useAccount(page, { base: "http://svc.example.com" });
    const refused = await call(page, "/api/account/check");
    assert.equal(refused.status, "address");
    assert.match(refused.error, /^The service address must start with https:\/\//);
    await useAccount(page, { base: standIn.base });
    assert.equal((await call(page, "/desktop/update.json")).status, "path");
    assert.equal(standIn.received.length, before);

    // Neither the key nor a body reaches the console.
    assert.deepEqual(
      logged.filter((line) => line.includes("K-secret") || line.includes(installId)),
      [],
    );
    assert.deepEqual(app.errors, []);
  } finally {
    await standIn.stop();
    await app.close();
  }
});
