import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import { openReadyApp } from "../test_support/browser.mjs";

const NOT_AN_IMAGE = "That file isn't an image the browser can read. Try a PNG or JPG.";

// A 1200 × 300 PNG, half of it see-through, drawn by the page itself.
const widePng = (page) =>
  page.evaluate(() => {
    const c = document.createElement("canvas");
    c.width = 1200;
    c.height = 300;
    const ctx = c.getContext("2d");
    ctx.fillStyle = "#c0392b";
    ctx.fillRect(0, 0, 600, 300);
    return c.toDataURL("image/png").split(",")[1];
  });

async function chooseLogo(page, button, file) {
  const [chooser] = await Promise.all([
    page.waitForEvent("filechooser"),
    page.getByRole("button", { name: button }).click(),
  ]);
  await chooser.setFiles(file);
}

test("Your company: the title follows the name; the logo is kept twice and printed on the PDF", async () => {
  const app = await openReadyApp("/#/settings/company");
  try {
    const { page } = app;
    assert.equal(await page.title(), "Quorvane");
    await page.getByLabel("Company name").fill("Birch Painting");
    assert.equal(await page.title(), "Birch Painting · Quorvane");

    await chooseLogo(page, "Add logo", {
      name: "notes.txt",
      mimeType: "text/plain",
      buffer: Buffer.from("hello"),
    });
    await page.locator("#notice", { hasText: NOT_AN_IMAGE }).waitFor();
    assert.equal(await page.evaluate(() => Collections.settings.company.logoJpeg), null);

    const png = Buffer.from(await widePng(page), "base64");
    await chooseLogo(page, "Add logo", { name: "logo.png", mimeType: "image/png", buffer: png });
    await page.locator("#notice", { hasText: "Logo saved." }).waitFor();
    const saved = await page.evaluate(() => JSON.parse(QVStore.get(Product.storageKeys().settings)).company);
    assert.match(saved.logo, /^data:image\/png;base64,/);
    assert.equal(saved.logoJpeg.w, 600);
    assert.equal(saved.logoJpeg.h, 150);
    // The see-through half of the JPEG copy is white paper, not black.
    const corner = await page.evaluate(async (jpeg) => {
      const img = new Image();
      img.src = "data:image/jpeg;base64," + jpeg;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      const ctx = c.getContext("2d");
      ctx.drawImage(img, 0, 0);
      return [...ctx.getImageData(590, 140, 1, 1).data.slice(0, 3)];
    }, saved.logoJpeg.jpeg);
    assert.ok(
      corner.every((v) => v > 240),
      `a white corner, not ${corner}`,
    );
    assert.equal(await page.locator(".brand img").getAttribute("src"), saved.logo);
    assert.equal(await page.locator(".logo-preview").getAttribute("src"), saved.logo);

    // The setup file carries the company to another device.
    const [setup] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Save setup file" }).click(),
    ]);
    assert.equal(setup.suggestedFilename(), "setup.json");
    const setupFile = JSON.parse(await fs.readFile(await setup.path(), "utf8"));
    assert.equal(setupFile.settings.company.name, "Birch Painting");
    assert.equal(setupFile.settings.termsAccepted, null);

    // The proposal PDF carries the JPEG copy at its size.
    const id = await page.evaluate(() => {
      const job = Records.blankJob();
      job.customer = "Dana Whitfield";
      Object.assign(job.listing, { living: 2150, stories: 2 });
      Collections.jobs.push(job);
      Collections.saveJobs();
      return job.id;
    });
    await page.evaluate((id) => App.go(`job/${id}/proposal`), id);
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Save PDF" }).click(),
    ]);
    const pdf = await fs.readFile(await download.path());
    const text = pdf.toString("latin1");
    assert.match(text, /\/Subtype \/Image \/Width 600 \/Height 150 [^>]*\/Filter \/DCTDecode/);
    if (process.env.QV_SHOTS) await fs.writeFile(`${process.env.QV_SHOTS}/left56-logo-proposal.pdf`, pdf);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
