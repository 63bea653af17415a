import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../../test_support/browser.mjs";

const savedJob = (page) => page.evaluate(() => JSON.parse(QVStore.get(Product.storageKeys().jobs))[0]);
const barPrice = (page) => page.locator(".summary-bar .sum-price").textContent();

// Types a quantity and reads the summary bar and the area's share in the
// same task: both must follow the keystroke, not the later redraw.
function typeAndRead(input, text) {
  return input.evaluate((el, typed) => {
    el.value = typed;
    el.dispatchEvent(new Event("input", { bubbles: true }));
    return {
      bar: document.querySelector(".summary-bar .sum-price")?.textContent.trim() ?? "",
      share: el.closest(".area-card").querySelector(".area-share").textContent.trim(),
    };
  }, text);
}

// Line `n` of an area: picks the rate-book line and types its quantity.
async function takeoffLine(card, n, line, unit, qty) {
  const row = card.locator(".takeoff-line").nth(n);
  await row.locator("select").selectOption({ label: line });
  const input = card.locator(".takeoff-line").nth(n).getByLabel(`Quantity (${unit})`);
  return typeAndRead(input, qty);
}

async function shoot(page, width, name) {
  await page.setViewportSize({ width, height: 900 });
  await page.evaluate(() => {
    document.getElementById("notice")?.setAttribute("hidden", "");
    scrollTo(0, 0);
  });
  await page.waitForTimeout(200);
  await page.screenshot({ path: `/work/shots/qmode-${name}.png`, fullPage: true });
}

test("an interior painting job priced from a takeoff by area, and back to its rooms", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await page.locator("[data-trade=paint]").click();
    await page.getByText(/^Step 1 of \d+ · Customer$/).waitFor();
    await page.getByRole("link", { name: "Rooms", exact: true }).click();
    await page.getByText(/^Step 3 of \d+ · Rooms$/).waitFor();
    const room = page.locator(".room-card").first();
    await room.getByLabel("Room name").fill("Living room");
    await room.getByLabel("Length", { exact: true }).fill("14");
    await room.getByLabel("Width", { exact: true }).fill("12");
    await page.locator(".summary-bar .sum-price").waitFor();
    const roomsPrice = await barPrice(page);

    const measure = page.getByRole("group", { name: "How you measure" });
    await measure.getByRole("button", { name: "Rooms with sizes" }).waitFor();
    await measure.getByRole("button", { name: "Type quantities (takeoff by area)" }).click();
    await page.getByText(/^Your rooms stay saved but are not priced while you type quantities\./).waitFor();
    assert.equal(await page.locator(".room-card:not(.area-card)").count(), 0);

    const first = page.locator(".area-card").first();
    assert.equal(await first.getByLabel("Area name").inputValue(), "Building A");
    // No custom line still named as shipped is offered.
    const offered = await first.locator(".takeoff-line select option").allTextContents();
    assert.ok(offered.includes("Walls: 2 coats"));
    assert.ok(!offered.some((o) => /^Custom item \d \(rename\)$/.test(o)));

    const walls = await takeoffLine(first, 0, "Walls: 2 coats", "sf", "1200");
    assert.match(walls.bar, /^Better \$[\d,]+$/);
    assert.notEqual(walls.bar, roomsPrice);
    assert.match(walls.share, /^100% of the job · \$[\d,]+ direct cost$/);

    await first.getByRole("button", { name: "+ Add line" }).click();
    const ceilings = await takeoffLine(first, 1, "Ceilings: 2 coats", "sf", "400");
    assert.notEqual(ceilings.bar, walls.bar);

    await page.getByRole("button", { name: "+ Add area" }).click();
    const second = page.locator(".area-card").nth(1);
    assert.equal(await second.getByLabel("Area name").inputValue(), "Area 2");
    // A name another area has is refused, and the card keeps its own.
    await second.getByLabel("Area name").fill("Building A");
    await second.getByLabel("Area name").press("Tab");
    await page.locator("#notice").filter({ hasText: "Another area is already named Building A." }).waitFor();
    assert.equal(await page.locator(".area-card").nth(1).getByLabel("Area name").inputValue(), "Area 2");
    await page.locator(".area-card").nth(1).getByLabel("Area name").fill("Building B");
    await page.locator(".area-card").nth(1).getByLabel("Area name").press("Enter");
    await page.locator("[data-area='Building B']").waitFor();

    const b = page.locator("[data-area='Building B']");
    const more = await takeoffLine(b, 0, "Walls: 2 coats", "sf", "600");
    assert.notEqual(more.bar, ceilings.bar);
    const shares = await page.locator(".area-share").allTextContents();
    assert.equal(shares.length, 2);
    for (const s of shares) assert.match(s, /^[\d.]+% of the job · \$[\d,]+ direct cost$/);

    await page.waitForTimeout(300);
    const job = await savedJob(page);
    assert.equal(job.qmode, "Y");
    assert.deepEqual(
      job.takeoff.map((e) => [e.area, e.i, e.qty]),
      [
        ["Building A", 0, 1200],
        ["Building A", 1, 400],
        ["Building B", 0, 600],
      ],
    );

    await shoot(page, 390, "areas-390");
    await shoot(page, 1280, "areas-1280");

    // The paint schedule takes the takeoff: walls on P1, ceilings on P3.
    await page.getByRole("link", { name: "Paint schedule →" }).click();
    assert.match(await page.locator(".paint-totals").textContent(), /^2 paints used · /);
    assert.equal(await page.locator("[data-paint=P1] .paint-use").textContent(), "walls");
    assert.equal(await page.locator("[data-paint=P3] .paint-use").textContent(), "ceilings");
    await shoot(page, 390, "paints-390");

    // Back on rooms with sizes: the room as typed, priced as before.
    await page.getByRole("link", { name: "← Rooms" }).click();
    await page
      .getByRole("group", { name: "How you measure" })
      .getByRole("button", { name: "Rooms with sizes" })
      .click();
    const back = page.locator(".room-card").first();
    assert.equal(await back.getByLabel("Room name").inputValue(), "Living room");
    assert.equal(await back.getByLabel("Length", { exact: true }).inputValue(), "14");
    assert.equal(await barPrice(page), roomsPrice);
    await page.waitForTimeout(300);
    const saved = await savedJob(page);
    assert.equal(saved.qmode, "");
    assert.equal(saved.takeoff.length, 3);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
