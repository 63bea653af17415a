import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../test_support/browser.mjs";

// The narrowest phone the screens are drawn for.
const PHONE = { width: 360, height: 740 };

// Every route the core knows (shell/routes.cpp), screens still to come
// included: they open home and must fit too.
const FIXED_ROUTES = [
  "",
  "new",
  "new/draw",
  "terms",
  "sync",
  "newlead",
  "leadsources",
  "about",
  "help",
  "insights",
  "export",
  "templates",
  "fast",
  "bids",
  "bids/new",
  "crew",
  "project/p-none",
  "job/j-none/start",
  "add?n=Ann",
  ...[0, 1, 2, 3, 4, 5].map((n) => `setup/${n}`),
];

// One job of each trade that can be priced, with prices and taxed options
// (the widest options table).
async function jobsOfEachKind(page) {
  return page.evaluate(async () => {
    const { Core } = await import("/foundation/core.js");
    Collections.settings.tax = { mode: "all", rate: 0.0825, label: "Sales tax" };
    Collections.saveSettings();
    const outside = Records.blankJob();
    outside.customer = "Dana Whitfield-Montgomery";
    outside.phone = "(907) 555-0100";
    outside.address = "1234 Northwest Spruce Boulevard, Anchorage";
    Object.assign(outside.listing, { living: 2150, stories: 2, year: 1994, siding: "Wood lap siding" });
    Object.assign(outside.answers, {
      color: "Moderate change",
      lscr: 0.15,
      sprime: 0.1,
      deck: 200,
      rail: 40,
    });
    const inside = Records.commonBlank("paint");
    const sample = Core.fn("Trades.sampleRoomJob")("paint");
    Object.assign(inside, { customer: "Robin Hale", rooms: sample.rooms, paints: sample.paints });
    inside.id += "i";
    Collections.jobs.push(outside, inside);
    Collections.saveJobs();
    return [outside, inside].map((j) => j.id);
  });
}

async function routesFor(page, jobIds) {
  return page.evaluate(async (jobIds) => {
    const { Shell } = await import("/shell/shell_core.js");
    const { SettingsForm } = await import("/shell/settings_form.js");
    const jobs = jobIds.flatMap((id) =>
      Shell.stepsFor(Collections.jobs.find((j) => j.id === id)).map((s) => `job/${id}/${s.key}`),
    );
    return [...SettingsForm.tabs().map((t) => `settings/${t.key}`), ...jobs];
  }, jobIds);
}

async function overflowAt(page, route) {
  await page.evaluate((r) => (location.hash = `#/${r}`), route);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return page.evaluate(() => document.documentElement.scrollWidth);
}

// A dialog fits when it lies inside the window and nothing in it scrolls sideways.
async function dialogFits(page, what) {
  const dialog = page.locator("dialog[open]");
  await dialog.waitFor();
  const fit = await dialog.evaluate((d) => {
    const box = d.getBoundingClientRect();
    const wide = [d, ...d.querySelectorAll("*")].filter((el) => el.scrollWidth > el.clientWidth + 1);
    return { left: box.left, right: box.right, wide: wide.map((el) => el.className || el.tagName) };
  });
  assert.ok(fit.left >= 0 && fit.right <= PHONE.width, `${what}: ${fit.left}–${fit.right} px`);
  assert.deepEqual(fit.wide, [], `${what}: parts wider than they show`);
  assert.ok((await page.evaluate(() => document.documentElement.scrollWidth)) <= PHONE.width, what);
  await page.keyboard.press("Escape");
  await dialog.waitFor({ state: "detached" });
}

test("every screen and dialog fits a 360 px phone without sideways scrolling", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.setViewportSize(PHONE);
    const ids = await jobsOfEachKind(page);
    const routes = [...FIXED_ROUTES, ...(await routesFor(page, ids))];
    const tooWide = [];
    for (const route of routes) {
      const width = await overflowAt(page, route);
      if (width > PHONE.width) tooWide.push(`#/${route}: ${width} px`);
    }
    assert.deepEqual(tooWide, []);

    await overflowAt(page, "");
    await page.locator("[data-filter=all]").click();
    await page.getByRole("button", { name: "Select", exact: true }).click();
    await page.locator(`.job-card[data-id="${ids[0]}"]`).click();
    const bar = page.getByRole("toolbar", { name: "Selection" });
    await bar.getByRole("button", { name: "Status" }).click();
    await dialogFits(page, "Status");
    await bar.getByRole("button", { name: "Delete" }).click();
    await dialogFits(page, "Delete from select mode");
    await page.keyboard.press("Escape");

    await overflowAt(page, `job/${ids[0]}/start`);
    await page.getByRole("button", { name: "Delete job" }).click();
    await dialogFits(page, "Delete job");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
