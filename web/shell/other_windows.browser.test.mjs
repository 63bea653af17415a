import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp, reload, fillToTheLastByte } from "../test_support/browser.mjs";

// A job made and saved in one window; `bulk` characters of notes make the
// list outgrow a full key-value storage.
function makeJob(page, id, bulk = 0) {
  return page.evaluate(
    ([id, bulk]) => {
      const job = Records.commonBlank("paint");
      job.id = id;
      job.customer = id;
      job.notes.other = "n".repeat(bulk);
      Collections.jobs.unshift(job);
      Collections.saveJobs();
    },
    [id, bulk],
  );
}

const customers = (page) => page.evaluate(() => Collections.jobs.map((j) => j.customer).sort());

function holds(page, names) {
  return page.waitForFunction(
    (names) => JSON.stringify(Collections.jobs.map((j) => j.customer).sort()) === JSON.stringify(names),
    [...names].sort(),
  );
}

for (const { place, bulk } of [
  { place: "in the key-value storage", bulk: 0 },
  { place: "moved to the database", bulk: 60_000 },
]) {
  test(`two windows keep each other's jobs and deletes, ${place}`, async () => {
    const app = await openReadyApp("/#/");
    try {
      const one = app.page;
      const two = await app.openWindow("/#/");
      if (bulk) await fillToTheLastByte(one);
      for (let i = 1; i <= 4; i++) {
        await makeJob(one, `One-${i}`, bulk);
        if (i % 2 === 0) await makeJob(two, `Two-${i / 2}`, bulk);
      }
      const all = ["One-1", "One-2", "One-3", "One-4", "Two-1", "Two-2"];
      await holds(one, all);
      await holds(two, all);

      // Typing in one window is not disturbed by a save in the other.
      await two.evaluate(() => App.go("job/Two-1/start"));
      await two.getByRole("link", { name: "Customer", exact: true }).click();
      const field = two.getByLabel("Customer", { exact: true });
      await field.fill("Two-1 renamed");
      await makeJob(one, "One-5", bulk);
      await holds(
        two,
        [...all, "One-5"].map((n) => (n === "Two-1" ? "Two-1 renamed" : n)),
      );
      assert.equal(await field.inputValue(), "Two-1 renamed");
      assert.ok(await field.evaluate((el) => el === document.activeElement));

      // A job deleted in one window goes from the other, and stays gone.
      await one.evaluate(() => App.go("job/One-1/start"));
      await one.getByRole("button", { name: "Delete job" }).click();
      await one.getByRole("button", { name: "Delete", exact: true }).click();
      const left = ["One-2", "One-3", "One-4", "One-5", "Two-1 renamed", "Two-2"];
      await holds(one, left);
      await holds(two, left);
      await two.evaluate(() => {
        Collections.jobs.find((j) => j.id === "Two-2").customer = "Two-2 edited";
        Collections.jobs.find((j) => j.id === "Two-2").updated = new Date(Date.now() + 1000).toISOString();
        Collections.saveJobs();
      });
      const final = left.map((n) => (n === "Two-2" ? "Two-2 edited" : n));
      await holds(one, final);

      for (const page of [one, two]) await page.evaluate(() => QVStore.flushAll());
      await reload(one);
      await reload(two);
      assert.deepEqual(await customers(one), final);
      assert.deepEqual(await customers(two), final);
      const moved = await one.evaluate(() => QVStore.info().then((i) => i.moved));
      assert.equal(moved.includes("quorvane.jobs.v1"), Boolean(bulk));
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
}
