import { test } from "node:test";
import assert from "node:assert/strict";
import { openApp } from "../test_support/browser.mjs";

// Records what start-up asks of the browser, before any script of the page.
const watch = (preview) => `
  globalThis.QV_PREVIEW = ${preview};
  globalThis.__asked = [];
  const sw = navigator.serviceWorker;
  if (sw) {
    const register = sw.register.bind(sw);
    sw.register = (url, ...rest) => (__asked.push("worker " + url), register(url, ...rest));
  }
  if (navigator.storage?.persist) {
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => (__asked.push("persist"), persist());
  }`;

for (const [mode, preview, asked] of [
  ["on the desktop", false, ["persist", "worker /sw.js"]],
  ["in the hosted preview", true, ["persist"]],
]) {
  test(`start-up ${mode}: storage kept, the offline worker's refusal shows nothing`, async () => {
    const app = await openApp("/#/", { init: watch(preview) });
    try {
      const { page } = app;
      await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
      await page.getByRole("heading", { name: "A guideline, not a guarantee" }).waitFor();
      // The host answers 404 for the worker; let the refusal arrive.
      await page.waitForTimeout(500);
      assert.deepEqual(await page.evaluate(() => __asked), asked);
      assert.equal(await page.locator("#notice").isHidden(), true);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
}

test("the notice: a new message replaces the old one; the core decides how long it stays", async () => {
  const app = await openApp("/#/");
  try {
    const { page } = app;
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
    await page.evaluate(() => {
      toast("First message.");
      toast("Second.", 300);
    });
    assert.equal(await page.locator("#notice").textContent(), "Second.");
    await page.locator("#notice").waitFor({ state: "hidden", timeout: 2000 });
    assert.equal(await page.evaluate(() => document.querySelectorAll("#notice").length), 1);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
