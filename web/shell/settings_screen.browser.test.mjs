import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp, reload } from "../test_support/browser.mjs";

const CREW = "labor.crewRates.Primary sub crew";
const saved = (page) => page.evaluate(() => JSON.parse(QVStore.get(Product.storageKeys().settings)));
const setting = (page, path) => page.locator(`[data-path="${path}"]`);
const box = (page, path) => setting(page, path).locator("input, textarea").first();
// The first of the rate book's own lines, as the exterior tab describes it.
const customLine = (page) =>
  page.evaluate(async () => {
    const { SettingsForm } = await import("/shell/settings_form.js");
    const book = SettingsForm.describe("exterior").groups.find((g) => g.key === "rateBook");
    return book.rows.find((r) => r.note === "Your own line").fields[0].path.replace(/\.name$/, "");
  });
const dollars = (text) => Number(text.replace(/[^\d.]/g, ""));

// What the sample job's Price step and proposal show: the Good option's
// price and tax, and the scope lines' names.
async function priced(page, id) {
  await page.evaluate((id) => App.go(`job/${id}/price`), id);
  const good = page.locator(".price-option").first();
  const tax = good
    .locator(".price-rows > div")
    .filter({ has: page.locator("dt", { hasText: /^Sales tax$/ }) });
  return {
    price: dollars(await good.locator(".price-big").textContent()),
    tax: (await tax.count()) ? dollars(await tax.locator("dd").textContent()) : 0,
    lines: await page.locator(".price-lines .line-name").allTextContents(),
  };
}

async function proposalText(page, id) {
  await page.evaluate((id) => App.go(`job/${id}/proposal`), id);
  await page.locator("main .doc").first().waitFor();
  return page.locator("main").textContent();
}

async function changeSettings(page, book) {
  await page.evaluate(() => App.go("settings"));
  await page.getByRole("heading", { name: "Sales tax", exact: true }).waitFor();
  await setting(page, "tax.mode").getByRole("button", { name: "Charge tax on the whole job" }).click();
  await box(page, "tax.rate").fill("7.5");
  await page.getByRole("link", { name: "Exterior painting", exact: true }).click();
  await box(page, CREW).fill("52");
  await box(page, `${book}.name`).fill("Gutter guards");
  await box(page, `${book}.hrs`).fill("0.5");
  await box(page, `${book}.mat`).fill("30");
  // Each field is saved as it is typed.
  const s = await saved(page);
  const i = Number(book.split(".")[1]);
  assert.deepEqual(
    [
      s.tax.rate,
      s.labor.crewRates["Primary sub crew"],
      s.rateBook[i].name,
      s.rateBook[i].hrs,
      s.rateBook[i].mat,
    ],
    [0.075, 52, "Gutter guards", 0.5, 30],
  );
}

test("settings from General and Exterior painting price the jobs, stay after a reload and travel in a backup", async () => {
  const app = await openReadyApp("/#/");
  const fresh = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.getByRole("button", { name: "Try a sample job" }).click();
    await page.locator(".price-option").first().waitFor();
    const id = await page.evaluate(() => App.cur.id);
    // A sold copy of the sample keeps the price it was sold at.
    const sold = await page.evaluate(async () => {
      const { Price } = await import("/pricing/price.js");
      const job = structuredClone(App.cur);
      job.id += "s";
      job.sample = false;
      job.customer = "Robin Hale";
      Collections.jobs.push(Price.setStatus(job, "Sold", Collections.settings, Price.env(job)));
      Collections.saveJobs();
      return job.id;
    });
    const before = await priced(page, id);
    const cardPrice = async (jobId) => {
      await page.evaluate(() => App.go(""));
      await page.locator("[data-filter=all]").click();
      return dollars(await page.locator(`.job-card[data-id="${jobId}"] .price`).textContent());
    };
    const [sampleCard, soldCard] = [await cardPrice(id), await cardPrice(sold)];
    assert.equal(before.tax, 0);

    // The Price step's note leads to the General group it names.
    await priced(page, id);
    await page.getByRole("link", { name: "Settings → Your work & scopes you offer" }).click();
    assert.equal(new URL(page.url()).hash, "#/settings/general");
    await page.locator("[data-group='scopes'].set-marked").waitFor();

    const book = await customLine(page);
    await changeSettings(page, book);

    await page.evaluate((id) => App.go(`job/${id}/extras`), id);
    await page.getByLabel("Gutter guards", { exact: false }).fill("12");
    const after = await priced(page, id);
    assert.ok(after.price > before.price, `${after.price} > ${before.price}`);
    assert.ok(
      after.lines.some((l) => l.startsWith("Gutter guards")),
      after.lines.join(", "),
    );
    assert.ok(Math.abs(after.tax - after.price * 0.075) < 0.01, `tax ${after.tax} on ${after.price}`);
    const proposal = await proposalText(page, id);
    assert.match(proposal, /Gutter guards/);
    assert.match(proposal, new RegExp(`\\$${after.price.toLocaleString("en-US")}\\b`));

    // Home: the sample's card shows the new price, the sold job its own.
    assert.ok((await cardPrice(id)) > sampleCard);
    assert.equal(await cardPrice(sold), soldCard);

    await reload(page);
    assert.deepEqual(await priced(page, id), after);

    // A backup brings the settings and the job to a fresh profile.
    await page.evaluate(() => App.go(""));
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Save backup file" }).click(),
    ]);
    const [chooser] = await Promise.all([
      fresh.page.waitForEvent("filechooser"),
      fresh.page.getByRole("button", { name: "Import backup file" }).click(),
    ]);
    await chooser.setFiles(await download.path());
    await fresh.page.getByRole("dialog").getByRole("button", { name: "Replace settings" }).click();
    await fresh.page
      .locator("#notice")
      .filter({ hasText: /^Imported:/ })
      .waitFor();
    assert.deepEqual(await priced(fresh.page, id), after);
    await fresh.page.evaluate(() => App.go("settings/exterior"));
    assert.equal(await box(fresh.page, `${book}.name`).inputValue(), "Gutter guards");
    assert.equal(await box(fresh.page, CREW).inputValue(), "52");
    assert.deepEqual([...app.errors, ...fresh.errors], []);
  } finally {
    await app.close();
    await fresh.close();
  }
});

test("a refused value keeps the saved one; search finds a field; Reset and Run set-up again", async () => {
  const app = await openReadyApp("/#/settings/exterior");
  try {
    const { page } = app;
    const crew = box(page, CREW);
    await crew.fill("-5");
    const refusal = await page.evaluate(
      async ([path]) => (await import("/shell/settings_form.js")).SettingsForm.check(path, -5),
      [CREW],
    );
    assert.equal(refusal, "A rate can't be negative.");
    await setting(page, CREW).locator(".field-refusal", { hasText: refusal }).waitFor();
    assert.equal((await saved(page)).labor.crewRates["Primary sub crew"], 40);
    await crew.press("Tab");
    assert.equal(await crew.inputValue(), "40");

    // Search: results as typed; one chosen opens its tab at the field.
    await page.evaluate(() => App.go("settings/general"));
    const search = page.getByRole("searchbox");
    await search.fill("custom");
    const first = page.locator(".set-result").first();
    await first.waitFor();
    const path = await first.getAttribute("data-result");
    assert.equal(path, `${await customLine(page)}.name`);
    await first.click();
    assert.equal(new URL(page.url()).hash, "#/settings/exterior");
    assert.equal(
      await page.evaluate(() => document.activeElement.closest("[data-path]")?.dataset.path),
      path,
    );
    await page.locator(`.set-marked[data-path="${path}"]`).waitFor();
    await search.fill("deposit");
    await page.locator(".set-result").first().waitFor();
    await search.press("Escape");
    assert.equal(await search.inputValue(), "");
    assert.equal(await page.locator(".set-result").count(), 0);

    // A changed field shows where it started and goes back to it.
    const hours = setting(page, "labor.hoursPerDay");
    const shipped = (await saved(page)).labor.hoursPerDay;
    await hours.locator("input").fill(String(shipped + 1));
    await hours.getByText(`Starting value: ${shipped}`).waitFor();
    await hours.getByRole("button", { name: /^Reset/ }).click();
    assert.equal((await saved(page)).labor.hoursPerDay, shipped);
    assert.equal(await hours.locator("input").inputValue(), String(shipped));
    assert.equal(await hours.getByText("Starting value").count(), 0);

    // Set-up from its first step again; skipping ends it as before.
    await page.evaluate(() => App.go("settings/general"));
    await page.getByRole("button", { name: "Run set-up again" }).click();
    assert.equal(new URL(page.url()).hash, "#/setup/0");
    assert.equal((await saved(page)).setupDone, false);
    await page.getByRole("button", { name: "Skip for now" }).click();
    assert.equal((await saved(page)).setupDone, true);
    assert.equal(new URL(page.url()).hash, "#/");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
