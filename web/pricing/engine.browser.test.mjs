import { test } from "node:test";
import assert from "node:assert/strict";
import { openApp } from "../test_support/browser.mjs";

test("the page offers Engine and Trades, priced by the core", async () => {
  const app = await openApp();
  try {
    const { page } = app;
    assert.equal(await page.evaluate(() => document.documentElement.dataset.core), "ready");
    const blank = await page.evaluate(() => Engine.estimate({}, {}));
    assert.deepEqual(
      blank.options.map((o) => [o.name, o.price]),
      [
        ["Good", 3500],
        ["Better", 3500],
        ["Best", 3500],
      ],
    );
    assert.equal(blank.ready, false);
    assert.equal(await page.evaluate(() => Engine.parseListing("Year Built: 1972").year), 1972);
    assert.equal(await page.evaluate(() => Engine.storiesLabel(2)), "2 story");
    assert.equal(await page.evaluate(() => Engine.ROUND(2.675, 2)), 2.68);
    assert.equal(
      await page.evaluate(() => Trades.overtimeFactor({ daily: 8, weekly: 40 }, 10, 5).factor),
      1.1,
    );
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
