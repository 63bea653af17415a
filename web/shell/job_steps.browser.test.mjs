import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../test_support/browser.mjs";

// Every trade New estimate offers opens its new job on Customer, and each
// step it numbers has something to fill in or read; the last one has no
// button for a close-out that is not built.
test("a new estimate starts on Customer and every step it counts has a screen", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    for (const trade of ["exterior", "paint"]) {
      await page.getByRole("link", { name: "+ New estimate" }).click();
      await page.locator(`[data-trade=${trade}]`).click();
      const line = page.locator(".step-line");
      await line.filter({ hasText: /^Step 1 of \d+ · Customer$/ }).waitFor();
      const count = Number((await line.textContent()).match(/of (\d+)/)[1]);
      const steps = await page.locator(".step-links a").count();
      assert.equal(count, steps, trade);
      for (let i = 1; i <= count; i++) {
        await line.filter({ hasText: new RegExp(`^Step ${i} of ${count} · `) }).waitFor();
        const body = page.locator(".step-body");
        assert.equal(await body.getByText("Nothing to fill in on this step yet").count(), 0, `${trade} ${i}`);
        const next = page.locator(".step-foot a.primary");
        if (i < count) await next.click();
        else assert.equal(await next.count(), 0, trade);
      }
      assert.equal(await page.getByText("Mark job done").count(), 0, trade);
      await page.goto(page.url().replace(/#.*/, "#/"));
      await page.getByRole("heading", { name: "Your work" }).waitFor();
    }
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

// Set-up offers the trades that can be priced, ticked as the shipped
// settings have them, and Next waits until one of those is on.
test("set-up offers only the trades that can be priced", async () => {
  const app = await openReadyApp("/#/setup/3");
  try {
    const { page } = app;
    await page.getByRole("heading", { name: "Trades" }).waitFor();
    const ticks = page.locator("[data-trade]");
    assert.deepEqual(await ticks.evaluateAll((all) => all.map((t) => [t.dataset.trade, t.checked])), [
      ["exterior", true],
      ["paint", true],
    ]);
    await page.getByLabel("Exterior painting").uncheck();
    await page.getByLabel("Interior painting").uncheck();
    assert.equal(await page.getByRole("button", { name: "Next →" }).isDisabled(), true);
    await page.getByLabel("Interior painting").check();
    await page.goto(page.url().replace(/#.*/, "#/setup/5"));
    await page.getByRole("heading", { name: "Finish" }).waitFor();
    assert.equal((await page.locator(".summary-list dd").nth(3).textContent()).trim(), "Interior painting");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
