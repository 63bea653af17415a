// Headless Chromium (Debian's, never a downloaded one) against the content
// tree served on loopback, for the browser tests.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../scripts/serve.mjs";

const webRoot = path.join(path.dirname(fileURLToPath(import.meta.url)), "..");

export const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

// `init` runs in the page before any of its scripts (to take a browser
// facility away, for example).
export async function openApp(route = "/", { init } = {}) {
  const server = await serve(webRoot, 0);
  const browser = await chromium.launch({
    executablePath: process.env.QV_CHROMIUM ?? "/usr/bin/chromium",
    args: CHROMIUM_ARGS,
  });
  const page = await browser.newPage();
  if (init) await page.addInitScript(init);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e));
  await page.goto(`http://127.0.0.1:${server.address().port}${route}`);
  await page.waitForFunction(() => document.documentElement.dataset.core);
  return {
    page,
    errors,
    async close() {
      await browser.close();
      server.close();
    },
  };
}
