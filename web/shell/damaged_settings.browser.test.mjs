import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../test_support/browser.mjs";

// The screens that read settings groups, with a heading each one draws.
const SCREENS = [
  ["#/", "Your work"],
  ["#/new", "New estimate"],
  ["#/settings", "Your business"],
  ["#/settings/company", "Your company"],
  ["#/settings/exterior", "Crew rates"],
  ["#/settings/paint", "Labor"],
  ["#/terms", "Before you start"],
  ["#/setup/0", "Your company"],
  ["#/setup/1", "Location"],
  ["#/setup/2", "Sales tax"],
  ["#/setup/3", "Trades"],
  ["#/setup/4", "Pay & profit"],
  ["#/setup/5", "Finish"],
];

// Settings as an edited backup can leave them: every group but the
// disclaimer acceptance and the set-up flag set to the same wrong value.
async function saveDamagedSettings(page, damaged) {
  await page.evaluate((value) => {
    const keep = new Set(["termsAccepted", "setupDone"]);
    const saved = { ...Collections.settings };
    for (const key of Object.keys(Records.defaultSettings())) if (!keep.has(key)) saved[key] = value;
    store.set(Product.storageKeys().settings, saved);
  }, damaged);
}

for (const damaged of [null, 42, "text"]) {
  test(`every screen that reads settings opens with each group saved as ${JSON.stringify(damaged)}`, async () => {
    const app = await openReadyApp("/#/");
    try {
      const { page } = app;
      await saveDamagedSettings(page, damaged);
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
      for (const [route, heading] of SCREENS) {
        await page.goto(page.url().replace(/#.*$/, route));
        await page.getByRole("heading", { name: heading, exact: true }).first().waitFor({ timeout: 5000 });
      }
      const s = await page.evaluate(() => Collections.settings);
      assert.equal(s.tax.mode, "none");
      assert.equal(s.location.climate, "short");
      assert.equal(typeof s.tradesOn, "object");
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
}
