// Settings → Account against the real account service: the app on the
// host's origin calls quorvane-service on another port, across CORS, with
// the credentials a real `account create` printed.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../test_support/browser.mjs";
import { account, startService, tempDir } from "../../service/test_support/service_process.mjs";

async function testConnection(page, expected) {
  await page.getByRole("button", { name: "Test connection" }).click();
  await page.locator(".account-result", { hasText: expected }).waitFor();
}

test("Test connection reaches the real service: connected, a wrong key, a switched-off account, the service gone", async () => {
  const app = await openReadyApp("/#/settings/account");
  const { page } = app;
  const data = await tempDir();
  const service = await startService({ data, args: ["--allow-origin", new URL(page.url()).origin] });
  try {
    const made = account(data, undefined, "create", "--name", "Birch Painting");
    await page.locator('[data-path="account.base"] input').fill(service.base);
    await page.locator('[data-path="account.company"] input').fill(made.company);
    const key = page.locator('[data-path="account.key"] input');
    await key.fill("not-the-key");
    await testConnection(page, "That account key isn't known to this service.");

    await key.fill(made.key);
    await testConnection(page, "Connected to Birch Painting.");
    const installId = await page.evaluate(() => Collections.settings.installId);
    assert.deepEqual(
      account(data, undefined, "devices", made.company).map((d) => d.device),
      [installId],
    );
    // The access log names the account and never the key.
    const log = await service.logWhen((lines) =>
      lines.some((l) => l.status === 200 && l.route === "/api/account/check"),
    );
    assert.ok(log.some((l) => l.account === made.company));
    assert.ok(!service.stderr().includes(made.key));

    account(data, undefined, "disable", made.company);
    await testConnection(page, "This account is switched off.");

    await service.signal("SIGTERM");
    await testConnection(page, "The account service can't be reached. Check the connection and try again.");
    assert.deepEqual(app.errors, []);
  } finally {
    await service.stop();
    await app.close();
  }
});
