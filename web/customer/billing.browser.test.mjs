import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { openReadyApp } from "../test_support/browser.mjs";

const run = promisify(execFile);
const dollars = (text) => Number(text.replace(/[$,]/g, ""));

// The figure beside a label of a list of texts and values (the job
// account, the change order totals, the line-item totals).
async function lineValue(page, scope, label) {
  return (
    await page
      .locator(`${scope} .bill-line`, { has: page.locator("dt", { hasText: label }) })
      .locator("dd")
      .textContent()
  ).trim();
}

async function notice(page, text) {
  await page.locator("#notice", { hasText: text }).waitFor();
}

test("the sample job sold, invoiced and paid to a balance of 0; an approved change order; the invoice PDF", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.getByRole("button", { name: "Try a sample job" }).click();
    await page.waitForFunction(() => location.hash.endsWith("/price"));
    const id = await page.evaluate(() => location.hash.split("/")[2]);

    await page.evaluate((id) => App.go(`job/${id}/proposal`), id);
    await page.getByRole("button", { name: "Mark sold" }).click();
    const dialog = page.locator("dialog.mark-sold");
    await dialog.getByRole("radio", { name: /^Yes, \$/ }).check();
    await dialog.getByRole("combobox", { name: "Paid by" }).selectOption("Card");
    await dialog.getByRole("button", { name: "Save" }).click();
    await notice(page, /^Marked sold: Better · \$[\d,]+, deposit recorded\.$/);
    assert.match(
      await page.locator(".sold-bar").textContent(),
      /Sold\s*·\s*Better · \$[\d,]+\s*·\s*deposit received/,
    );

    await page.evaluate((id) => App.go(`job/${id}/invoice`), id);
    const rows = page.locator(".schedule tr");
    assert.equal((await rows.nth(0).locator(".act").textContent()).trim(), "#1001 paid");
    await rows.nth(1).getByRole("button", { name: "Create invoice" }).click();
    await notice(page, "Invoice 1002 created.");
    const second = page.locator('.invoice[data-no="1002"]');
    assert.match(await second.locator(".pill").textContent(), /^Due /);
    await second.getByRole("button", { name: "Mark paid" }).click();
    await notice(page, "Invoice 1002 marked paid.");
    assert.equal(await lineValue(page, ".bill-account", "Balance"), "$0.00");
    assert.equal(
      await lineValue(page, ".bill-account", "Paid"),
      await lineValue(page, ".bill-account", "Invoiced"),
    );
    // A payment taken back owes the invoice again.
    await second.getByRole("button", { name: "Undo" }).click();
    assert.notEqual(await lineValue(page, ".bill-account", "Balance"), "$0.00");
    await second.getByRole("button", { name: "Mark paid" }).click();
    assert.equal(await lineValue(page, ".bill-account", "Balance"), "$0.00");

    // The deposit invoice's PDF, saved through its button, is a sound file
    // that reads back with its number and amount.
    const first = page.locator('.invoice[data-no="1001"]');
    const total = (await first.locator(".invoice-head .num").textContent()).trim();
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      first.getByRole("button", { name: "Save PDF" }).click(),
    ]);
    const pdf = await download.path();
    await run("qpdf", ["--check", pdf]);
    const { stdout: text } = await run("pdftotext", ["-layout", pdf, "-"]);
    assert.match(text, /Invoice 1001/);
    assert.ok(text.includes(total), `the PDF carries ${total}`);
    assert.match(text, /PAID /);

    // A change order: only once approved does it raise the contract.
    await page.evaluate((id) => App.go(`job/${id}/changes`), id);
    const original = dollars(await lineValue(page, ".co-totals", "Original contract"));
    await page.getByRole("button", { name: "+ Add to the original scope" }).click();
    await page.getByLabel("Title").fill("Porch railing");
    await page.locator(".co-steps").getByRole("button", { name: "3. Pricing" }).click();
    await page.getByLabel("Price typed in (blank: calculated)").fill("500");
    await page.locator(".co-steps").getByRole("button", { name: "4. Review & send" }).click();
    assert.equal(await lineValue(page, ".co-totals", "Waiting for approval"), "$500.00");
    assert.equal(dollars(await lineValue(page, ".co-totals", "Revised contract (before tax)")), original);
    await page.getByRole("button", { name: "Customer approved" }).click();
    assert.equal(await lineValue(page, ".co-totals", "Approved change orders"), "$500.00");
    assert.equal(
      dollars(await lineValue(page, ".co-totals", "Revised contract (before tax)")),
      original + 500,
    );
    assert.match(await page.locator(".co-locked").first().textContent(), /^Approved .+\.$/);
    assert.equal(await page.getByLabel("Title").count(), 0, "an approved change order is locked");

    await page.evaluate((id) => App.go(`job/${id}/invoice`), id);
    await page.getByRole("button", { name: "Invoice 1 change order" }).click();
    await notice(page, "Invoice 1003 created.");
    assert.match(
      await page.locator('.invoice[data-no="1003"] .invoice-lines').textContent(),
      /Change order #1: Porch railing/,
    );
    assert.equal(await lineValue(page, ".bill-account", "Change orders"), "$500.00");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a line-item job invoiced now, a quick invoice without an estimate, and an amount refused", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await page.locator('.trade-card[data-trade="simple"]').click();
    await page.waitForFunction(() => location.hash.endsWith("/items"));
    assert.deepEqual(await page.locator(".step-links a").allTextContents(), [
      "Customer",
      "Line items",
      "Estimate",
      "Invoice",
    ]);
    await page.getByLabel("Description").fill("Vanity install");
    await page.getByLabel("Qty").fill("2");
    await page.getByLabel("Price each").fill("450");
    await page.locator(".item-totals .bill-line", { hasText: "$900.00" }).first().waitFor();
    assert.equal(await lineValue(page, ".item-totals", "Subtotal"), "$900.00");
    assert.equal((await page.locator(".item-amount").textContent()).trim(), "$900.00");

    await page.locator(".step-links").getByRole("link", { name: "Estimate" }).click();
    assert.match(await page.locator(".doc-view").textContent(), /Vanity install/);

    await page.locator(".step-links").getByRole("link", { name: "Line items" }).click();
    await page.getByRole("button", { name: "Invoice now" }).click();
    await page.waitForFunction(() => location.hash.endsWith("/invoice"));
    await notice(page, "Invoice 1001 created.");
    assert.match(await lineValue(page, ".bill-account", "Total of the line items"), /^\$900\.00$/);
    assert.match(
      await page.locator('.invoice[data-no="1001"] .invoice-lines').textContent(),
      /Vanity install \(2/,
    );

    // An other invoice needs an amount; what was typed stays.
    await page.getByRole("button", { name: "Other invoice" }).click();
    await page.getByLabel("Description").fill("Permit fee");
    await page.locator(".other-invoice").getByRole("button", { name: "Create invoice" }).click();
    await page.locator(".other-invoice [role=alert]", { hasText: "Enter an amount." }).waitFor();
    assert.equal(await page.getByLabel("Description").inputValue(), "Permit fee");
    assert.equal(await page.locator(".invoice").count(), 1);
    await page.getByLabel("Amount before tax").fill("120");
    await page.locator(".other-invoice").getByRole("button", { name: "Create invoice" }).click();
    await notice(page, "Invoice 1002 created.");

    await page.evaluate(() => App.go(""));
    await page.getByRole("button", { name: "Quick invoice" }).click();
    await page.waitForFunction(() => location.hash.endsWith("/items"));
    assert.deepEqual(await page.locator(".step-links a").allTextContents(), [
      "Customer",
      "Line items",
      "Invoice",
    ]);
    assert.equal(await page.locator(".item-line").count(), 1);
    assert.equal(await page.getByLabel("Deposit at signing").count(), 0, "a quick invoice asks no deposit");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
