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

// Waits until the figure beside a label reads `value`: a payment draws its
// parts again in the next animation frame.
async function lineReads(page, scope, label, value) {
  await page
    .locator(`${scope} .bill-line`, { has: page.locator("dt", { hasText: label }) })
    .locator("dd", { hasText: value })
    .waitFor();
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
    await lineReads(page, ".bill-account", "Balance", "$0.00");
    assert.equal(
      await lineValue(page, ".bill-account", "Paid"),
      await lineValue(page, ".bill-account", "Invoiced"),
    );
    assert.match(await second.locator(".pill").textContent(), /^Paid /);
    assert.match(await rows.nth(1).locator(".act").textContent(), /#1002 paid/);
    // A payment taken back owes the invoice again.
    await second.getByRole("button", { name: "Undo" }).click();
    await second.getByRole("button", { name: "Mark paid" }).waitFor();
    assert.notEqual(await lineValue(page, ".bill-account", "Balance"), "$0.00");
    assert.match(await rows.nth(1).locator(".act").textContent(), /#1002 sent/);
    await second.getByRole("button", { name: "Mark paid" }).click();
    await lineReads(page, ".bill-account", "Balance", "$0.00");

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
    await page.locator(".co-steps").getByRole("button", { name: "2. Work items" }).click();
    await page.getByRole("button", { name: "+ Custom line" }).click();
    const line = page.locator(".co-line").first();
    assert.deepEqual(
      (await line.locator(".field-label").allTextContents()).map((t) => t.trim()),
      ["Work", "Unit", "Qty", "Hours each", "Material each", "Sub each", "Equipment each", "Equipment once"],
    );
    await line.getByRole("button", { name: "Remove line 1" }).click();
    assert.equal(await page.locator(".co-line").count(), 0);
    await page.locator(".co-steps").getByRole("button", { name: "3. Pricing" }).click();
    await page
      .locator(".field-note", { hasText: /^Calculated: \$/ })
      .first()
      .waitFor();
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
    // A line-item job has no hours: its bar shows the money.
    const bar = page.locator(".summary-bar");
    await bar.locator(".sum-price", { hasText: "$900" }).waitFor();
    assert.match(await bar.textContent(), /Line items/);
    assert.doesNotMatch(await bar.textContent(), /Hours/);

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
    assert.match(await bar.textContent(), /Invoiced\s*\$[\d,.]+\s*Paid\s*\$0\.00\s*Balance/);
    // Billed line by line, the job takes no deposit invoice on top.
    await page.locator(".step-links").getByRole("link", { name: "Estimate" }).click();
    await page.locator(".sold-bar").getByRole("button", { name: "Change" }).click();
    const sold = page.locator("dialog.mark-sold");
    assert.equal(
      (await sold.locator("fieldset", { hasText: "Deposit received?" }).locator("p").textContent()).trim(),
      "Every line is already billed on invoice #1001.",
    );
    assert.equal(await sold.getByRole("radio").count(), 0);
    await sold.getByRole("button", { name: "Cancel" }).click();
    await page.locator(".step-links").getByRole("link", { name: "Invoice" }).click();
    // Paid, the bar and the account owe nothing more.
    await page.locator('.invoice[data-no="1001"]').getByRole("button", { name: "Mark paid" }).click();
    await lineReads(page, ".bill-account", "Balance", "$0.00");
    await bar.locator("span", { hasText: /Balance\s*\$0\.00/ }).waitFor();
    // Paid in full, the job is offered a review request; not now.
    const offer = page.locator("dialog", { hasText: "Your customer is paid in full." });
    await offer.getByRole("button", { name: "Later" }).click();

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

test("payments pressed before a frame is drawn all land, and an open invoice shows the new account", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await page.locator('.trade-card[data-trade="simple"]').click();
    await page.waitForFunction(() => location.hash.endsWith("/items"));
    await page.getByLabel("Description").fill("Fence");
    await page.getByLabel("Price each").fill("1000");
    await page.locator(".step-links").getByRole("link", { name: "Invoice" }).click();
    for (const amount of ["100", "200"]) {
      await page.getByRole("button", { name: "Other invoice" }).click();
      await page.getByLabel("Amount before tax").fill(amount);
      await page.locator(".other-invoice").getByRole("button", { name: "Create invoice" }).click();
      await page
        .locator(".invoice")
        .nth(amount === "100" ? 0 : 1)
        .waitFor();
    }
    const first = page.locator('.invoice[data-no="1001"]');
    await first.getByRole("button", { name: "On screen" }).click();
    await first.locator(".doc-view").waitFor();
    // Both presses in one task: one frame draws both cards.
    await page.evaluate(() => {
      for (const no of ["1001", "1002"])
        document.querySelector(`.invoice[data-no="${no}"] .btn.primary`).click();
    });
    for (const no of ["1001", "1002"]) {
      await page.locator(`.invoice[data-no="${no}"] .pill`, { hasText: /^Paid / }).waitFor();
    }
    const paid = await lineValue(page, ".bill-account", "Paid");
    assert.match(paid, /^\$3\d\d\.\d\d$/);
    assert.equal(paid, await lineValue(page, ".bill-account", "Invoiced"));
    assert.ok(
      (await first.locator(".doc-view").textContent()).includes(paid),
      `the open invoice shows ${paid} paid`,
    );
    // A reload reads both payments back from the store.
    await page.reload();
    await page.locator(".bill-account").waitFor();
    assert.equal(await lineValue(page, ".bill-account", "Paid"), paid);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
