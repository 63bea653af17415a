import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../test_support/browser.mjs";

const WIDTHS = [
  { width: 390, height: 844 },
  { width: 1280, height: 900 },
];

// Contrast between an element's text and the ground it is drawn on: the first
// colour behind it, itself or an ancestor, that is not see-through.
function contrastOf(el) {
  const rgb = (text) => text.match(/[\d.]+/g).map(Number);
  const luminance = ([r, g, b]) => {
    const lin = (c) => (c / 255 <= 0.03928 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
  };
  let ground = el;
  while (ground && rgb(getComputedStyle(ground).backgroundColor)[3] === 0) ground = ground.parentElement;
  const back = luminance(rgb(getComputedStyle(ground ?? document.body).backgroundColor));
  const ink = luminance(rgb(getComputedStyle(el).color));
  return (Math.max(back, ink) + 0.05) / (Math.min(back, ink) + 0.05);
}

async function addJobs(page, jobs) {
  return page.evaluate((jobs) => {
    const ids = jobs.map((fields) => {
      const job = Object.assign(Records.blankJob(), fields);
      job.id += fields.customer.replace(/\W/g, "");
      Collections.jobs.push(job);
      return job.id;
    });
    Collections.saveJobs();
    App.redraw();
    return ids;
  }, jobs);
}

test("select mode's buttons read against their bar at a phone's width and a desktop's", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await addJobs(page, [{ customer: "Dana Lee" }, { customer: "Robin Hale" }]);
    for (const size of WIDTHS) {
      await page.setViewportSize(size);
      await page.getByRole("button", { name: "Select", exact: true }).click();
      await page.locator(".job-card").first().click();
      await page.getByText("1 selected").waitFor();
      const bar = page.getByRole("toolbar", { name: "Selection" });
      for (const name of [/^Select all/, "Status", "Export", "Duplicate", "Delete"]) {
        const button = bar.getByRole("button", { name });
        assert.equal(await button.isEnabled(), true, `${name} at ${size.width}`);
        const contrast = await button.evaluate(contrastOf);
        assert.ok(contrast >= 4.5, `${name} at ${size.width} px: contrast ${contrast.toFixed(2)}`);
      }
      await page.keyboard.press("Escape");
      await page.getByText("1 selected").waitFor({ state: "detached" });
    }
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("an empty filter over saved work says the filter is empty, and only one way leads to New estimate", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.getByText("No saved work yet. Start a new estimate.").waitFor();
    await addJobs(page, [{ customer: "Dana Lee" }]);
    await page.locator("[data-filter=lost]").click();
    await page.locator(".empty", { hasText: "No jobs match this filter." }).waitFor();
    assert.equal(await page.getByText("No saved work yet").count(), 0);
    await page.getByLabel("Search").fill("nobody");
    await page.locator(".empty", { hasText: "Nothing matches that search." }).waitFor();
    assert.deepEqual(
      await page.locator('main a[href="#/new"]').allTextContents(),
      ["+ New estimate"],
      "every other link to the New estimate screen",
    );
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("Duplicate in select mode opens a fresh estimate for the same customer", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    const [id] = await addJobs(page, [
      {
        customer: "Dana Lee",
        phone: "(907) 555-0100",
        email: "dana@example.com",
        address: "12 Spruce St",
        status: "Sold",
        invoices: [{ id: "inv1", no: 1 }],
        signature: { name: "Dana" },
        sold: { option: "Best", start: "2026-01-02" },
      },
    ]);
    await page.getByRole("button", { name: "Select", exact: true }).click();
    await page.locator(`.job-card[data-id="${id}"]`).click();
    await page.getByRole("button", { name: "Duplicate" }).click();
    await page.locator("#notice", { hasText: "Copied as a new estimate." }).waitFor();
    const copy = await page.evaluate(
      (id) => Collections.jobs.find((j) => j.id !== id && j.customer.endsWith("(copy)")),
      id,
    );
    assert.match(await page.evaluate(() => location.hash), new RegExp(`^#/job/${copy.id}/`));
    assert.deepEqual(
      {
        customer: copy.customer,
        phone: copy.phone,
        email: copy.email,
        address: copy.address,
        status: copy.status,
        sold: copy.sold,
      },
      {
        customer: "Dana Lee (copy)",
        phone: "(907) 555-0100",
        email: "dana@example.com",
        address: "12 Spruce St",
        status: "Estimate",
        sold: { option: "Better", start: "" },
      },
    );
    assert.equal(copy.invoices, undefined);
    assert.equal(copy.signature, undefined);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a wide company logo keeps its shape in the top bar", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.evaluate(() => {
      const c = document.createElement("canvas");
      c.width = 400;
      c.height = 100;
      c.getContext("2d").fillRect(0, 0, 400, 100);
      Collections.settings.company = { ...Collections.settings.company, logo: c.toDataURL("image/png") };
      Collections.saveSettings();
    });
    for (const size of WIDTHS) {
      await page.setViewportSize(size);
      await page.reload();
      const logo = page.locator(".brand img");
      await page.waitForFunction(() => document.querySelector(".brand img").src.startsWith("data:"));
      await logo.evaluate((img) => img.decode());
      const box = await logo.boundingBox();
      assert.ok(
        Math.abs(box.width / box.height - 4) < 0.1,
        `${box.width} × ${box.height} at ${size.width} px`,
      );
      assert.ok(box.height >= 20, `${box.height} px high`);
    }
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
