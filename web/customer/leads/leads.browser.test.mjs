import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import { openApp, openReadyApp, reload } from "../../test_support/browser.mjs";

const SHOTS = "/work/shots";

const notice = (page, text) => page.locator("#notice", { hasText: text }).waitFor();
const hash = (page) => page.evaluate(() => location.hash);

async function shoot(page, name) {
  await fs.mkdir(SHOTS, { recursive: true });
  for (const width of [390, 1280]) {
    await page.setViewportSize({ width, height: 900 });
    await page.evaluate(() => document.getElementById("notice")?.setAttribute("hidden", ""));
    await page.screenshot({ path: `${SHOTS}/leads-${name}-${width}.png`, fullPage: true });
  }
  await page.evaluate(() => document.getElementById("notice")?.removeAttribute("hidden"));
}

// A price page's lead, as its link carries it.
const code = Buffer.from(
  JSON.stringify({
    v: 1,
    name: "Maya Ortiz",
    phone: "614-555-0190",
    email: "maya@example.com",
    address: "88 Elm St, Dublin, OH 43017",
    msg: "Two-story colonial, peeling trim",
    sf: 2200,
    stories: 2,
    low: 7800,
    mid: 9400,
    high: 11900,
    text: true,
  }),
).toString("base64url");

test("a lead link on a new device waits for the disclaimer and set-up, then opens the lead's job", async () => {
  const app = await openApp(`/#/lead/${code}`);
  try {
    const { page } = app;
    await page.getByRole("heading", { name: "A guideline, not a guarantee" }).waitFor();
    assert.equal(await page.evaluate(() => Collections.jobs.length), 0);
    await page.getByRole("checkbox").check();
    await page.getByLabel("Your name").fill("Dana");
    await page.getByRole("button", { name: "I agree" }).click();
    await page.getByRole("heading", { name: "Your company" }).waitFor();
    assert.equal(await page.evaluate(() => Collections.jobs.length), 0);
    await page.getByRole("button", { name: "Skip for now" }).click();
    await notice(page, "Lead added. Check the details, then set up the walk-through.");
    const job = await page.evaluate(() => Collections.jobs[0]);
    assert.match(await hash(page), new RegExp(`^#/job/${job.id}/`));
    assert.equal(job.customer, "Maya Ortiz");
    assert.equal(job.phone, "(614) 555-0190");
    assert.equal(job.status, "Lead");
    assert.equal(job.source, "Price page");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

// A marketplace e-mail as a contractor would copy it out of the mail app,
// with markup in the customer's own words that must stay text.
const EMAIL = `New lead from Dana R. Whitfield
Service: Interior painting
Phone: 614-555-0182
Email: dana.whitfield@example.com
Address: 1204 Oak Ridge Dr
Columbus, OH 43215
Details: About 1,200 sq ft of walls in the living room. <b>Ceilings too</b> <img src=x onerror="document.title='hacked'">

View this lead in the Thumbtack app to reply.`;

test("a pasted lead read for a check, added once, followed up from home and counted by source", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.evaluate(() => {
      Collections.settings.tradesOn.paint = true;
      Collections.saveSettings();
    });
    await page.goto(page.url().replace(/#.*/, "#/new"));
    await page.getByRole("link", { name: /Add a lead/ }).click();
    await page.getByRole("heading", { name: "Add a lead" }).waitFor();

    await page.getByRole("button", { name: "Fill in" }).click();
    await notice(page, "Paste the lead first.");
    await page.getByLabel("Paste the whole lead here").fill(EMAIL);
    await page.getByRole("button", { name: "Fill in" }).click();
    await notice(page, "Filled in. Check the details, then tap Add lead.");
    const read = async () =>
      Object.fromEntries(
        await Promise.all(
          [
            "Customer name",
            "Phone",
            "Email",
            "Address",
            "Trade",
            "Lead source",
            "Size, if mentioned (sf)",
          ].map(async (label) => [label, await page.getByLabel(label).inputValue()]),
        ),
      );
    assert.deepEqual(await read(), {
      "Customer name": "Dana R. Whitfield",
      Phone: "(614) 555-0182",
      Email: "dana.whitfield@example.com",
      Address: "1204 Oak Ridge Dr, Columbus, OH 43215",
      Trade: "paint",
      "Lead source": "Thumbtack",
      "Size, if mentioned (sf)": "1200",
    });
    const asked = await page.getByLabel("What they asked for").inputValue();
    assert.match(asked, /<b>Ceilings too<\/b> <img src=x/);
    assert.equal(await page.locator("main b, main img[src=x]").count(), 0);
    await shoot(page, "add");

    await page.getByRole("button", { name: "Add lead" }).click();
    await notice(page, "Lead added with a 1200 sf living room. Check the size, then measure the rest.");
    const job = await page.evaluate(() => Collections.jobs[0]);
    assert.match(await hash(page), new RegExp(`^#/job/${job.id}/`));
    assert.deepEqual(
      [job.customer, job.status, job.source, job.trade],
      ["Dana R. Whitfield", "Lead", "Thumbtack", "paint"],
    );
    assert.equal(await page.evaluate(() => document.title), "Quorvane");

    // The same e-mail again opens the job it made.
    await page.goto(page.url().replace(/#.*/, "#/newlead"));
    assert.equal(await page.getByLabel("Customer name").inputValue(), "");
    await page.getByLabel("Paste the whole lead here").fill(EMAIL);
    await page.getByRole("button", { name: "Fill in" }).click();
    await page.getByRole("button", { name: "Add lead" }).click();
    await notice(page, "This lead is already in your jobs.");
    assert.match(await hash(page), new RegExp(`^#/job/${job.id}/`));
    assert.equal(await page.evaluate(() => Collections.jobs.length), 1);

    // The proposal went out three days ago and was never opened: home asks
    // for the first follow-up.
    await page.evaluate((id) => {
      const j = Collections.jobs.find((x) => x.id === id);
      j.status = "Sent";
      j.shares = [
        {
          id: "sh1",
          kind: "proposal",
          doc: "proposal",
          url: "https://links.example/p/sh1",
          sentAt: new Date(Date.now() - 3 * 86400000).toISOString(),
        },
      ];
      j.updated = new Date().toISOString();
      Collections.saveJobs();
    }, job.id);
    await page.goto(page.url().replace(/#.*/, "#/"));
    await reload(page);
    const panel = page.locator("#follow-up");
    await panel.getByRole("heading", { name: "Follow up today (1)" }).waitFor();
    assert.match(
      await panel.locator(".lead-item").innerText(),
      /Dana R\. Whitfield · proposal\s+sent 3 days ago · not opened yet · follow-up 1 of 3/,
    );
    assert.equal(await panel.getByRole("button", { name: "Email" }).count(), 1);
    assert.equal(await panel.getByRole("link", { name: "Call" }).getAttribute("href"), "tel:6145550182");
    await page.locator(".job-card", { hasText: "Dana R. Whitfield" }).waitFor();
    await shoot(page, "home");
    await panel.getByRole("button", { name: "Already did" }).click();
    await notice(page, "Noted. Next reminder in 3 days.");
    assert.equal(await page.locator("#follow-up").count(), 0);
    const follows = await page.evaluate(
      (id) => Collections.jobs.find((x) => x.id === id).shares[0].follows,
      job.id,
    );
    assert.equal(follows.length, 1);

    await page.getByRole("link", { name: "Lead sources" }).click();
    await page.getByRole("heading", { name: "Lead sources" }).waitFor();
    const row = page.locator(".source-report tbody tr");
    assert.equal(await row.count(), 1);
    assert.deepEqual(
      (await row.locator("th, td").allInnerTexts()).map((t) => t.trim()),
      ["Thumbtack", "1", "0", "0%", "$0"],
    );
    const base = page.url().replace(/#.*/, "");
    const links = await page.locator(".lead-link").allInnerTexts();
    assert.equal(links.length, 3);
    for (const l of links) assert.ok(l.startsWith(`${base}#/add?source=`), l);
    await shoot(page, "sources");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("lead links: the test lead, and a link with no details goes home", async () => {
  const app = await openReadyApp("/#/leadsources");
  try {
    const { page } = app;
    await page.getByRole("link", { name: "Add a test lead" }).click();
    await notice(page, /^Lead added\./);
    const job = await page.evaluate(() => Collections.jobs[0]);
    assert.deepEqual([job.customer, job.source, job.address], ["Test Lead", "Facebook", "100 Main St"]);
    await page.goto(page.url().replace(/#.*/, "#/add?message=call%20me"));
    await notice(page, "That link didn't have any lead details in it.");
    assert.equal(await hash(page), "#/");
    assert.equal(await page.evaluate(() => Collections.jobs.length), 1);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("text shared from another app fills Add a lead for a check, and a shared lead link opens its job", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.evaluate(() => ReceiveShared("Name: Lee Park\nPhone: 503 555 0147\nNeeds the deck stained"));
    await notice(page, "Lead filled in from what you shared. Check it, then tap Add lead.");
    assert.equal(await hash(page), "#/newlead");
    assert.equal(await page.getByLabel("Customer name").inputValue(), "Lee Park");
    assert.equal(await page.getByLabel("Phone").inputValue(), "(503) 555-0147");
    assert.match(await page.getByLabel("Paste the whole lead here").inputValue(), /Needs the deck stained/);
    assert.equal(await page.evaluate(() => Collections.jobs.length), 0);

    await page.evaluate(() =>
      ReceiveShared("From the form: http://127.0.0.1:47915/#/add?name=Kim%20Bo&phone=6145550199"),
    );
    await notice(page, /^Lead added\./);
    assert.equal(await page.evaluate(() => Collections.jobs[0].customer), "Kim Bo");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a job paid in full is offered a review request, then waits on home until skipped", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await page.locator('.trade-card[data-trade="simple"]').click();
    await page.waitForFunction(() => location.hash.endsWith("/items"));
    await page.getByLabel("Description").fill("Fence");
    await page.getByLabel("Price each").fill("1000");
    await page.locator(".step-links").getByRole("link", { name: "Customer" }).click();
    await page.getByLabel("Customer", { exact: true }).fill("Lee Park");
    await page.locator(".step-links").getByRole("link", { name: "Invoice" }).click();
    await page.getByRole("button", { name: "Other invoice" }).click();
    await page.getByLabel("Amount before tax").fill("1000");
    await page.locator(".other-invoice").getByRole("button", { name: "Create invoice" }).click();
    await page.locator('.invoice[data-no="1001"]').getByRole("button", { name: "Mark paid" }).click();
    const offer = page.locator("dialog", { hasText: "Lee Park is paid in full. Copy a review request now?" });
    await offer.waitFor();
    assert.equal(await offer.getByRole("button", { name: "Copy it" }).count(), 1);
    await offer.getByRole("button", { name: "Later" }).click();

    await page.evaluate(() => App.go(""));
    const panel = page.locator("#reviews");
    await panel.getByRole("heading", { name: "Ask for a review (1)" }).waitFor();
    assert.match(await panel.locator(".warn").innerText(), /^Add your review link in Settings/);
    assert.match(await panel.locator(".lead-item").innerText(), /Lee Park/);
    await panel.getByRole("button", { name: "Skip" }).click();
    assert.equal(await page.locator("#reviews").count(), 0);
    const review = await page.evaluate(() => Collections.jobs.find((j) => j.customer === "Lee Park").review);
    assert.deepEqual(Object.keys(review), ["skipped"]);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("notifications turn on only when the browser allows them", async () => {
  const app = await openReadyApp("/#/settings/general");
  try {
    const { page } = app;
    const box = page.getByRole("checkbox", { name: "Notify me when a customer opens a link" });
    const on = () => page.evaluate(() => Collections.settings.grow.notify);
    await box.check();
    await notice(page, "Notifications weren't allowed.");
    assert.equal(await on(), false);
    assert.equal(await box.isChecked(), false);
    await page.context().grantPermissions(["notifications"]);
    await box.check();
    await page.waitForFunction(() => Collections.settings.grow.notify === true);
    assert.equal(await box.isChecked(), true);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
