import { test } from "node:test";
import assert from "node:assert/strict";
import { openApp } from "../test_support/browser.mjs";

test("the length field shows what it understood, or why it can't", async () => {
  const app = await openApp();
  try {
    const { page } = app;
    assert.equal(await page.evaluate(() => document.documentElement.dataset.core), "ready");
    const field = page.getByLabel("Wall length (ft)");
    const note = page.locator(".field-note");

    await field.fill(`12' 6"`);
    assert.equal(await note.textContent(), "= 12.5 ft");
    assert.equal(await field.getAttribute("aria-invalid"), "false");

    await field.fill("12 6");
    assert.equal(await note.textContent(), `Type 12' 6" (or 126)`);
    assert.equal(await field.getAttribute("aria-invalid"), "true");

    await field.fill("12.5");
    assert.equal(await note.textContent(), "");

    // The named modules are globals for every later screen.
    assert.deepEqual(await page.evaluate(() => Measure.parseLength("1/2", "in")), {
      v: 0.5,
      err: null,
      shown: "= 0.5 in",
    });
    assert.equal(await page.evaluate(() => Format.money(1250.5)), "$1,251");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
