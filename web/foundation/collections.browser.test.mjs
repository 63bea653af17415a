import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp, reload, fillKeyValueStorage } from "../test_support/browser.mjs";

const savedJobs = (page) => page.evaluate(() => JSON.parse(QVStore.get(Product.storageKeys().jobs)));

// The job list read at start keeps each complete job's saved text for the
// next save; a job edited since then must be written afresh.
test("jobs read at start save back as read, and an edited job with its edit", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.evaluate(() => {
      const whole = Records.commonBlank("paint");
      whole.customer = "Zoë 😀 Whole";
      const old = Records.commonBlank("tile");
      old.customer = "Old Record";
      delete old.notes;
      const text = JSON.stringify([whole, 5, old, Records.blankJob()]);
      QVStore.set(Product.storageKeys().jobs, text);
    });
    await reload(page);
    const read = await page.evaluate(() => Collections.jobs.map((j) => [j.customer, typeof j.notes]));
    assert.deepEqual(read.slice(0, 2), [
      ["Zoë 😀 Whole", "object"],
      ["Old Record", "object"],
    ]);
    assert.equal(read.length, 3);

    // The library is drawn from what start-up read.
    await page.locator(".search").fill("zoë");
    await page.locator(".job-card").filter({ hasText: "Zoë 😀 Whole" }).waitFor();
    assert.equal(await page.locator(".job-card").count(), 1);

    await page.evaluate(() => Collections.saveJobs());
    assert.deepEqual(await savedJobs(page), await page.evaluate(() => Collections.jobs));

    await page.evaluate(() => {
      const job = Collections.jobs[0];
      job.customer = "Zoë Renamed";
      job.updated = new Date(Date.now() + 1000).toISOString();
      Collections.saveJobs();
    });
    const after = await savedJobs(page);
    assert.equal(after[0].customer, "Zoë Renamed");
    assert.equal(after[1].customer, "Old Record");
    await reload(page);
    assert.equal(await page.evaluate(() => Collections.jobs[0].customer), "Zoë Renamed");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a card's price follows a change of the settings", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.evaluate(() => {
      const job = Records.blankJob();
      job.customer = "Priced House";
      job.listing.living = 2150;
      Collections.jobs.push(job);
      Collections.saveJobs();
      App.redraw();
    });
    const price = page.locator(".job-card .price");
    await price.filter({ hasText: "$" }).waitFor();
    const before = await price.textContent();
    await page.evaluate(() => {
      Collections.settings.costs = { ...Collections.settings.costs, overhead: 20000 };
      Collections.saveSettings();
      App.redraw();
    });
    await page.waitForFunction(
      (old) => document.querySelector(".job-card .price").textContent !== old,
      before,
    );
    assert.notEqual(await price.textContent(), before);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

for (const { place, bulk } of [
  { place: "in the key-value storage", bulk: 0 },
  { place: "moved to the database", bulk: 400_000 },
]) {
  test(`typing right before the window closes is saved, ${place}`, async () => {
    const app = await openReadyApp("/#/");
    try {
      const { page } = app;
      if (bulk) await fillKeyValueStorage(page);
      await page.evaluate((bulk) => {
        const job = Records.commonBlank("paint");
        job.id = "job-typed";
        job.notes.other = "n".repeat(bulk);
        Collections.jobs.push(job);
        Collections.saveJobs();
        App.go("job/job-typed/start");
      }, bulk);
      await page.getByRole("link", { name: "Customer", exact: true }).click();
      await page.getByLabel("Customer", { exact: true }).fill("Typed just now");
      await reload(page);
      assert.equal(await page.evaluate(() => Collections.jobs[0].customer), "Typed just now");
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
}

test("an unreadable job list is kept aside, the user told once, and never written over", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    const told = "Your saved jobs could not be read. A copy was kept; a backup can bring them back.";
    const notice = () => page.evaluate(() => document.getElementById("notice").textContent);
    const damaged = ['[{"id":"job-a","customer":"Half', '{"id":"job-b"}'];
    for (const text of damaged) {
      await page.evaluate((text) => QVStore.set(Product.storageKeys().jobs, text), text);
      await reload(page);
      assert.equal(await notice(), told);
      assert.deepEqual(await page.evaluate(() => Collections.jobs), []);

      await page.evaluate(() => {
        Collections.jobs.push(Records.commonBlank("paint"));
        Collections.saveJobs();
      });
      await reload(page);
      assert.equal(await notice(), "");
      assert.equal(await page.evaluate(() => Collections.jobs.length), 1);
    }
    const kept = await page.evaluate(() => {
      const key = Product.storageKeys().jobsUnreadable;
      return [QVStore.get(key), QVStore.get(`${key}.2`)];
    });
    assert.deepEqual(kept, damaged);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
