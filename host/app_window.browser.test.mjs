// End to end: the host opens its app window in headless Chromium, the page
// loads the core and sends its heartbeat, the update notice shows once, and
// the host stays while the window is open and ends after it closes.
// One host second is 50 ms here: heartbeat every 250 ms, update poll every
// 3 s, idle exit 150 host seconds (7.5 s) after the last heartbeat.
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";
import { chromium } from "playwright-core";
import { CHROMIUM, CHROMIUM_ARGS } from "../web/test_support/browser.mjs";
import { freePort, hostFixture, startHost, waitUntilServing } from "./test_support/host_process.mjs";

const SECOND = 50;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test("the app window keeps the host alive until it closes", { timeout: 120_000 }, async () => {
  const fixture = await hostFixture("linux");
  const cdpPort = await freePort();
  // The host starts this in place of a browser: the real Chromium, headless,
  // reachable over the DevTools protocol, with the host's five arguments.
  const windowCommand = path.join(fixture.dir, "headless-chromium");
  await fs.writeFile(
    windowCommand,
    `#!/bin/sh\nprintf '%s\\n' "$@" > '${fixture.browserLog}'\n` +
      `exec ${CHROMIUM} --headless=new --remote-debugging-port=${cdpPort} ${CHROMIUM_ARGS.join(" ")} "$@"\n`,
    { mode: 0o755 },
  );
  const host = startHost(fixture, await freePort(), {
    QV_HOST_BROWSER: windowCommand,
    QV_HOST_TIME_SCALE: String(SECOND / 1000),
  });
  const started = Date.now();
  let browser;
  try {
    await waitUntilServing(host);
    for (let i = 0; !browser; i++) {
      try {
        browser = await chromium.connectOverCDP(`http://127.0.0.1:${cdpPort}`);
      } catch (e) {
        if (i > 300) throw e;
        await sleep(100);
      }
    }
    const args = await fixture.browserArgsSoon();
    assert.equal(args[0], `--app=${host.base}/`);
    assert.equal(args[1], `--user-data-dir=${path.join(fixture.dataDir, "WebData")}`);

    let page;
    for (let i = 0; !page; i++) {
      page = browser
        .contexts()
        .flatMap((c) => c.pages())
        .find((p) => p.url().startsWith(host.base));
      if (!page) {
        assert.ok(i < 300, "the app window opened the host's address");
        await sleep(100);
      }
    }
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
    assert.equal(await page.evaluate(() => window.DESKTOP_HOST), true);

    // An update becomes ready: the notice shows once, and a click removes it.
    await page.route("**/__update", (route) => route.fulfill({ status: 200, body: "1.80" }));
    const notice = page.getByText("Quorvane 1.80 is ready. Close Quorvane and open it again to use it.");
    await notice.waitFor({ timeout: 10_000 });
    const style = await notice.evaluate((n) => {
      const s = getComputedStyle(n);
      return [
        s.position,
        s.bottom,
        s.zIndex,
        s.backgroundColor,
        s.color,
        s.fontWeight,
        s.fontSize,
        s.padding,
        s.borderRadius,
        s.cursor,
      ].join(" | ");
    });
    assert.equal(
      style,
      "fixed | 16px | 99999 | rgb(31, 59, 87) | rgb(255, 255, 255) | 700 | 14px | 10px 16px | 10px | pointer",
    );
    await notice.click();
    await sleep(3500);
    assert.equal(await notice.count(), 0, "the notice shows at most once per page load");

    // Without heartbeats the host would have ended 190 host seconds in.
    await sleep(Math.max(0, 200 * SECOND - (Date.now() - started)));
    assert.equal(host.child.exitCode, null, "the host runs while its window is open");

    // Closing the window ends the browser (disconnecting alone would not).
    const cdp = await browser.newBrowserCDPSession();
    await cdp.send("Browser.close").catch(() => {});
    const closed = Date.now();
    await host.exited;
    const after = Date.now() - closed;
    assert.ok(
      after >= 145 * SECOND && after < 161 * SECOND + 1000,
      `ended ${after} ms after the window closed`,
    );
  } finally {
    await browser
      ?.newBrowserCDPSession()
      .then((cdp) => cdp.send("Browser.close"))
      .catch(() => {});
    await host.stop();
    await fixture.remove();
  }
});
