// The route tests every build of the host must pass, against a running host.
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";
import { ROOT, SETUP_JSON, rawRequest } from "./host_process.mjs";

const web = (file) => fs.readFile(path.join(ROOT, "web", file));

export function routeTests(getHost) {
  const url = (p) => `${getHost().base}${p}`;

  test("/__ping answers the product name and nothing else", async () => {
    const res = await fetch(url("/__ping"));
    assert.equal(res.status, 200);
    assert.equal(await res.text(), "quorvane");
    assert.equal(res.headers.get("cache-control"), null);
    assert.equal(res.headers.get("content-type"), null);
  });

  test("/__update is empty and never cached while no update is ready", async () => {
    const res = await fetch(url("/__update"));
    assert.equal(res.status, 200);
    assert.equal(res.headers.get("cache-control"), "no-store");
    assert.equal(await res.text(), "");
  });

  test('"/" and "/index.html" are the same page with the desktop script before </head>', async () => {
    const [root, index] = await Promise.all([fetch(url("/")), fetch(url("/index.html"))]);
    for (const res of [root, index]) {
      assert.equal(res.status, 200);
      assert.equal(res.headers.get("content-type"), "text/html; charset=utf-8");
      assert.equal(res.headers.get("cache-control"), "no-store");
    }
    const page = await root.text();
    assert.equal(await index.text(), page);
    const original = (await web("index.html")).toString();
    const script = page.slice(page.indexOf("<script>window.DESKTOP_HOST=true;"), page.indexOf("</head>"));
    assert.ok(script.endsWith("</script>"), "the script ends right before </head>");
    assert.equal(page.replace(script, ""), original);
  });

  test("static files come from the built-in content with their types", async () => {
    for (const [file, type] of [
      ["core/qvcore.wasm", "application/wasm"],
      ["main.js", "text/javascript"],
      ["styles/app.css", "text/css; charset=utf-8"],
    ]) {
      const res = await fetch(url(`/${file}`));
      assert.equal(res.status, 200, file);
      assert.equal(res.headers.get("content-type"), type, file);
      assert.equal(res.headers.get("cache-control"), "no-store", file);
      assert.deepEqual(Buffer.from(await res.arrayBuffer()), await web(file), file);
    }
  });

  test("a folder path is redirected to its slash form", async () => {
    const res = await fetch(url("/core?x=1"), { redirect: "manual" });
    assert.equal(res.status, 301);
    assert.equal(res.headers.get("location"), "/core/?x=1");
  });

  test("the offline worker, missing files and test files answer 404", async () => {
    for (const p of ["/sw.js", "/missing.js", "/foundation/", "/test_support/browser.mjs"]) {
      const res = await fetch(url(p));
      assert.equal(res.status, 404, p);
      assert.equal(res.headers.get("cache-control"), "no-store", p);
      assert.equal(await res.text(), "404 page not found", p);
    }
  });

  test("/setup.json is read from beside the executable", async () => {
    const res = await fetch(url("/setup.json"));
    assert.equal(res.status, 200);
    assert.equal(res.headers.get("content-type"), "application/json");
    assert.equal(res.headers.get("cache-control"), "no-store");
    assert.equal(await res.text(), SETUP_JSON);
  });

  test("no request path reaches outside the content", async () => {
    const port = getHost().port;
    for (const target of [
      "/../bin/setup.json",
      "/%2e%2e/%2e%2e/etc/passwd",
      "/..%2f..%2f..%2fetc%2fpasswd",
      "/core/..%5c..%5csetup.json",
      "/core\\..\\..\\setup.json",
      "//etc/passwd",
      "/index.html%00.js",
      "/%2e%2e%20/etc/passwd",
      "/con",
    ]) {
      const res = await rawRequest(port, target);
      assert.equal(res.status, 404, target);
      assert.equal(res.body, "404 page not found", target);
    }
  });

  test("only requests addressed to 127.0.0.1 or localhost on the host's port are answered", async () => {
    const port = getHost().port;
    for (const [host, status] of [
      [`127.0.0.1:${port}`, 200],
      [`localhost:${port}`, 200],
      // A page of another site whose name was pointed at 127.0.0.1.
      [`attacker.example:${port}`, 403],
      ["attacker.example", 403],
      ["127.0.0.1", 403],
      [`127.0.0.1:${port + 1}`, 403],
      [null, 403],
    ]) {
      const res = await rawRequest(port, "/setup.json", { host });
      assert.equal(res.status, status, String(host));
      assert.equal(res.body, status === 200 ? SETUP_JSON : "403 forbidden", String(host));
    }
  });

  test("methods other than GET and HEAD get 405 on every path", async () => {
    for (const p of ["/", "/main.js", "/setup.json", "/__ping", "/__update", "/missing.js"]) {
      for (const method of ["POST", "PUT", "DELETE", "PATCH", "OPTIONS"]) {
        const res = await fetch(url(p), { method });
        assert.equal(res.status, 405, `${method} ${p}`);
        assert.equal(res.headers.get("allow"), "GET, HEAD", `${method} ${p}`);
        assert.equal(await res.text(), "405 method not allowed", `${method} ${p}`);
      }
      const head = await fetch(url(p), { method: "HEAD" });
      const get = await fetch(url(p));
      assert.equal(head.status, get.status, `HEAD ${p}`);
      assert.equal(head.headers.get("content-length"), get.headers.get("content-length"), `HEAD ${p}`);
      assert.equal(await head.text(), "", `HEAD ${p}`);
      await get.arrayBuffer();
    }
  });

  test("every answer forbids type guessing and framing by other sites", async () => {
    for (const [p, method] of [
      ["/", "GET"],
      ["/core/qvcore.wasm", "GET"],
      ["/missing.js", "GET"],
      ["/__ping", "GET"],
      ["/setup.json", "GET"],
      ["/", "POST"],
    ]) {
      const res = await fetch(url(p), { method });
      await res.arrayBuffer();
      assert.equal(res.headers.get("x-content-type-options"), "nosniff", `${method} ${p}`);
      assert.equal(res.headers.get("content-security-policy"), "frame-ancestors 'self'", `${method} ${p}`);
    }
  });
}
