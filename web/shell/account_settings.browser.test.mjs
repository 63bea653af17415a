import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import { openApp, openReadyApp } from "../test_support/browser.mjs";
import { startStandIn } from "../test_support/service_stand_in.mjs";

const saved = (page) => page.evaluate(() => JSON.parse(QVStore.get(Product.storageKeys().settings)).account);
const result = (page) => page.locator(".account-result");

async function testConnection(page, expected) {
  await page.getByRole("button", { name: "Test connection" }).click();
  await page.locator(".account-result", { hasText: expected }).waitFor();
}

test("Settings → Account: the key stays hidden, a plain address elsewhere is refused, Test connection", async () => {
  const app = await openReadyApp("/#/settings/account");
  const { page } = app;
  const standIn = await startStandIn(new URL(page.url()).origin);
  try {
    assert.equal(await page.locator("nav.step-links a.on").textContent(), "Account");
    await testConnection(page, "The account service isn't set up in this copy of the app.");

    // The key is dots unless asked for.
    const key = page.locator('[data-path="account.key"] input');
    assert.equal(await key.getAttribute("type"), "password");
    await key.fill(" K-secret\n");
    assert.equal((await saved(page)).key, "K-secret");
    await page.getByRole("button", { name: "Show Account key" }).click();
    assert.equal(await key.getAttribute("type"), "text");
    assert.equal(await key.inputValue(), "K-secret");
    await page.getByRole("button", { name: "Hide Account key" }).click();
    assert.equal(await key.getAttribute("type"), "password");

    // Plain http off this computer is refused and the address stays as it was.
    const address = page.locator('[data-path="account.base"] input');
    await address.fill("http://svc.example.com");
    await page
      .locator('[data-path="account.base"] .field-refusal', { hasText: "must start with https://" })
      .waitFor();
    assert.equal(await address.getAttribute("aria-invalid"), "true");
    assert.equal((await saved(page)).base, "");

    await address.fill(`${standIn.base}/`);
    assert.equal(await address.getAttribute("aria-invalid"), "false");
    assert.equal((await saved(page)).base, standIn.base);
    await page.locator('[data-path="account.company"] input').fill("c9");

    standIn.answer("/api/account/check", {
      status: 200,
      body: JSON.stringify({ company: "c9", name: "Birch Painting" }),
    });
    await testConnection(page, "Connected to Birch Painting.");
    const installId = await page.evaluate(() => Collections.settings.installId);
    assert.deepEqual(JSON.parse(standIn.received.at(-1).body), { device: installId, key: "K-secret" });

    await page.locator('[data-path="account.company"] input').fill("c7");
    await testConnection(page, "This key belongs to another company id: c9.");

    standIn.answer("/api/account/check", {
      status: 401,
      body: JSON.stringify({ error: "That account key isn't known to this service.", status: "key" }),
    });
    await testConnection(page, "That account key isn't known to this service.");
    standIn.answer("/api/account/check", { status: 500, body: "{}" });
    await testConnection(page, "Server error (500).");
    assert.equal(await result(page).getAttribute("role"), "status");

    // The account is the company's: the setup file carries it to a new device.
    const [setup] = await Promise.all([
      page.waitForEvent("download"),
      page
        .evaluate(() => App.go("settings/company"))
        .then(() => page.getByRole("button", { name: "Save setup file" }).click()),
    ]);
    const file = JSON.parse(await fs.readFile(await setup.path(), "utf8"));
    assert.deepEqual(file.settings.account, { base: standIn.base, company: "c7", key: "K-secret" });
    assert.deepEqual(app.errors, []);
  } finally {
    await standIn.stop();
    await app.close();
  }
});

// What a developer's run serves beside the host: its local service's account
// and no company. The account is filled in; set-up is still the wizard's.
test("a setup file with only an account, served at start, fills the account and leaves set-up to do", async () => {
  const app = await openApp("/", {
    init: () => {
      const real = window.fetch;
      const account = { base: "http://127.0.0.1:47916/", company: "c1", key: "K1" };
      window.fetch = (url, options) =>
        String(url) === "setup.json"
          ? Promise.resolve(new Response(JSON.stringify({ settings: { account } })))
          : real(url, options);
    },
  });
  try {
    const { page } = app;
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
    const s = await page.evaluate(() => JSON.parse(QVStore.get(Product.storageKeys().settings)));
    assert.deepEqual(s.account, { base: "http://127.0.0.1:47916", company: "c1", key: "K1" });
    assert.equal(s.setupDone, false);
    assert.equal(s.company.name, "");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
