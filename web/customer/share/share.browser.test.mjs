// The sealed format in Chromium's own crypto, and links made against the
// real account service: what the service keeps is ciphertext only the
// link's key opens, and a link never stays with only some of its files.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { openReadyApp } from "../../test_support/browser.mjs";
import { account, call, startService, tempDir } from "../../../service/test_support/service_process.mjs";

const vector = JSON.parse(
  fs.readFileSync(new URL("../../../app/customer/share/testdata/seal_vector.json", import.meta.url), "utf8"),
);

test("the sealed format: the shared vector, wrong keys and damaged texts, tags chosen by the core", async () => {
  const app = await openReadyApp("/");
  try {
    const got = await app.page.evaluate(async (v) => {
      const Seal = await import("/customer/share/seal.js");
      const { Core } = await import("/foundation/core.js");
      const sealTag = Core.fn("Share.sealTag");
      const key = Seal.fromB64url(v.key);
      const sealed = await Seal.seal(key, v.tag, v.text, Seal.fromB64url(v.iv));
      const other = Seal.newKey();
      const flipped = v.sealed.slice(0, 30) + (v.sealed[30] === "A" ? "B" : "A") + v.sealed.slice(31);
      const refusals = {};
      for (const [name, k, text] of [
        ["another key", other.bytes, v.sealed],
        ["one character changed", key, flipped],
        ["cut short", key, v.sealed.slice(0, -4)],
        ["shorter than an IV", key, v.sealed.slice(0, 10)],
        ["not base64url", key, v.sealed.replace(/.$/, "+")],
        ["empty", key, ""],
      ]) {
        refusals[name] = await Seal.open(k, text);
      }
      const short = "x".repeat(512);
      const long = JSON.stringify({ lines: Array.from({ length: 40 }, (_, i) => `Line ${i}: two coats`) });
      const shortTag = sealTag("text", short.length, Seal.gzipAvailable(), false);
      const longTag = sealTag("text", long.length, Seal.gzipAvailable(), false);
      const longSealed = await Seal.seal(other.bytes, longTag, long);
      const file = crypto.getRandomValues(new Uint8Array(3000));
      const files = {};
      for (const tag of [3, 4]) {
        const opened = await Seal.open(other.bytes, await Seal.seal(other.bytes, tag, file));
        files[tag] = {
          tag: opened.tag,
          same: opened.bytes.every((b, i) => b === file[i]) && opened.bytes.length === file.length,
        };
      }
      return {
        sealed,
        opened: await Seal.open(key, v.sealed),
        refusals,
        shortTag,
        longTag,
        shortOpened: await Seal.open(other.bytes, await Seal.seal(other.bytes, shortTag, short)),
        longOpened: await Seal.open(other.bytes, longSealed),
        longSealedChars: longSealed.length,
        longChars: long.length,
        files,
        keyText: other.text,
        keyBack: Seal.toB64url(Seal.fromB64url(other.text)) === other.text,
        hash: await Seal.sha256Hex("abc"),
      };
    }, vector);

    assert.equal(got.sealed, vector.sealed);
    assert.deepEqual(got.opened, { ok: true, tag: 1, text: vector.text });
    for (const [name, refusal] of Object.entries(got.refusals)) {
      assert.deepEqual(
        refusal,
        { ok: false, error: "This document couldn't be opened. Check that the whole link was copied." },
        name,
      );
    }
    assert.equal(got.shortTag, 1);
    assert.equal(got.longTag, 2);
    assert.deepEqual(got.shortOpened, { ok: true, tag: 1, text: "x".repeat(512) });
    assert.equal(got.longOpened.tag, 2);
    assert.equal(got.longOpened.text.length, got.longChars);
    assert.ok(got.longSealedChars < got.longChars, "a gzipped text seals shorter than it is");
    assert.deepEqual(got.files, { 3: { tag: 3, same: true }, 4: { tag: 4, same: true } });
    assert.match(got.keyText, /^[A-Za-z0-9_-]{43}$/);
    assert.ok(got.keyBack);
    assert.equal(got.hash, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

// The page signed in to a fresh account on a service of the test's own.
async function signedIn() {
  const app = await openReadyApp("/");
  const data = await tempDir();
  const service = await startService({ data, args: ["--allow-origin", new URL(app.page.url()).origin] });
  const made = account(data, undefined, "create", "--name", "Birch Painting");
  await app.page.evaluate(
    ([base, company, key]) => {
      Collections.settings.account = { ...Collections.settings.account, base, company, key };
      Collections.saveSettings();
    },
    [service.base, made.company, made.key],
  );
  return {
    app,
    service,
    async close() {
      await service.stop();
      await app.close();
    },
  };
}

// Runs makeLink in the page for the sample job's proposal with the files
// described ({name, size, zip, random}); the link the service made is
// caught on its way back, so a refused link can still be looked up.
function makeLink(page, files) {
  return page.evaluate(async (described) => {
    const { Core } = await import("/foundation/core.js");
    const { clock } = await import("/foundation/clock.js");
    const { Shell } = await import("/shell/shell_core.js");
    const { ShareCalls } = await import("/customer/share/share_calls.js");
    const env = { ...clock(4), tzOffset: new Date().getTimezoneOffset() };
    const job = Shell.sampleJob(env);
    const settings = Collections.settings;
    const files = described.map((f) => {
      const data = new Uint8Array(f.size);
      if (f.random)
        for (let i = 0; i < f.size; i += 65536) crypto.getRandomValues(data.subarray(i, i + 65536));
      else data.fill(65 + (f.size % 26));
      return { name: f.name, zip: f.zip, data };
    });
    const want = {
      sign: true,
      pay: false,
      files: files.map((f) => ({ name: f.name, kind: "file", bytes: f.data.length })),
    };
    const plan = Core.fn("Send.sharePlan")("proposal", job, settings, env, want);
    const create = ShareCalls.create;
    let created = null;
    ShareCalls.create = async (...args) => {
      const answer = await create(...args);
      created = answer.data ?? null;
      return answer;
    };
    try {
      const result = await ShareCalls.makeLink(plan, files, { job, settings, env });
      return { result, plan, created, files: files.map((f) => [...f.data.subarray(0, 8)]) };
    } finally {
      ShareCalls.create = create;
    }
  }, files);
}

test("a link made for the sample proposal: its record, and a copy the service can't read", async () => {
  const { app, service, close } = await signedIn();
  try {
    const { result, plan } = await makeLink(app.page, [
      { name: "Colour chart.csv", size: 4000, zip: false },
      { name: "Site photo.jpg", size: 3000, zip: false, random: true },
    ]);
    assert.equal(result.ok, true, result.error);
    assert.equal(result.notice, "Link ready.");
    assert.equal(result.revoke, null);
    const record = result.job.shares.at(-1);
    assert.equal(result.job.status, "Sent");
    assert.equal(record.kind, "proposal");
    assert.equal(record.doc, "proposal");
    assert.equal(record.files, 2);
    assert.equal(record.sign, true);
    assert.match(record.k, /^[A-Za-z0-9_-]{43}$/);
    assert.equal(record.url, `${service.base}/s/${record.id}#${record.k}`);
    assert.match(record.hash, /^[0-9a-f]{64}$/);

    const peeked = await app.page.evaluate(async (rec) => {
      const Seal = await import("/customer/share/seal.js");
      const { ShareCalls } = await import("/customer/share/share_calls.js");
      const got = await ShareCalls.open(rec);
      const opened = await Seal.open(Seal.fromB64url(rec.k), got.data.blob);
      return {
        got,
        opened,
        hash: opened.ok ? await Seal.sha256Hex(opened.text) : null,
        withAnother: await Seal.open(Seal.newKey().bytes, got.data.blob),
        withoutToken: await ShareCalls.open({ id: rec.id, owner: "" }),
      };
    }, record);
    assert.equal(peeked.got.ok, true, peeked.got.error);
    assert.equal(peeked.got.data.kind, "proposal");
    assert.equal(peeked.got.data.files, 2);
    assert.ok(!peeked.got.data.blob.includes(record.k));
    assert.equal(peeked.opened.tag, 2, "a proposal's payload is long enough to be gzipped");
    assert.equal(peeked.hash, record.hash);
    const { pdf, ...sent } = JSON.parse(peeked.opened.text);
    assert.deepEqual(sent, plan.payload);
    assert.equal(Buffer.from(pdf, "base64url").subarray(0, 5).toString("latin1"), "%PDF-");
    assert.equal(peeked.withAnother.ok, false);
    assert.deepEqual(peeked.withoutToken, {
      ok: false,
      error: "This link isn't known.",
      status: "not_found",
    });

    // The files in the order given, as the customer's page fetches them.
    for (const [n, name] of ["Colour chart.csv", "Site photo.jpg"].entries()) {
      const file = await call(service.base, "/api/share/file", { id: record.id, n });
      assert.equal(file.status, 200, name);
      const opened = await app.page.evaluate(
        async ([k, blob]) => {
          const Seal = await import("/customer/share/seal.js");
          const got = await Seal.open(Seal.fromB64url(k), blob);
          return { tag: got.tag, size: got.bytes.length };
        },
        [record.k, file.json.blob],
      );
      assert.deepEqual(opened, n === 0 ? { tag: 4, size: 4000 } : { tag: 3, size: 3000 }, name);
    }
    assert.ok(!service.stderr().includes(record.k), "the link key never reaches the service");
    assert.deepEqual(app.errors, []);
  } finally {
    await close();
  }
});

test("links refused: nine files before anything is sent, a file too large for the service revokes the link", async () => {
  const { app, service, close } = await signedIn();
  try {
    const nine = Array.from({ length: 9 }, (_, i) => ({ name: `Page ${i + 1}.pdf`, size: 100, zip: false }));
    const refused = await makeLink(app.page, nine);
    assert.deepEqual(refused.result, { ok: false, error: "A link can carry up to 8 files. Pick fewer." });
    assert.equal(refused.created, null);
    // A call made after the refusal is logged after anything it sent.
    const checked = await app.page.evaluate(async () => {
      const { ServiceClient } = await import("/foundation/service_client.js");
      return ServiceClient.call("/api/account/check", {}, { feature: "account", take: ["name"] });
    });
    assert.equal(checked.ok, true);
    const log = await service.logWhen((lines) => lines.some((l) => l.route === "/api/account/check"));
    assert.deepEqual(
      log.filter((l) => l.route.startsWith("/api/share/")),
      [],
    );

    // Random bytes don't shrink: asked to be compressed, the third file
    // passes the device's check and is too large once sealed.
    const partial = await makeLink(app.page, [
      { name: "Notes.txt", size: 200, zip: false },
      { name: "Plan.pdf", size: 300, zip: false },
      { name: "Survey.bin", size: 1_500_000, zip: true, random: true },
    ]);
    assert.deepEqual(partial.result, {
      ok: false,
      error: "That file is too large to send (the limit is about 1.4 MB per file).",
    });
    assert.ok(partial.created?.id, "the link was made before its files");
    const opened = await call(service.base, "/api/share/open", { id: partial.created.id });
    assert.equal(opened.status, 410);
    assert.equal(opened.json.error, "This link was cancelled by its sender.");
    // The page's calls cross origins, so each POST follows its preflight.
    const attaches = (
      await service.logWhen((lines) => lines.some((l) => l.route === "/api/share/revoke"))
    ).filter((l) => l.method === "POST" && l.route === "/api/share/attach");
    assert.deepEqual(
      attaches.map((l) => l.status),
      [200, 200, 413],
    );
    assert.deepEqual(app.errors, []);
  } finally {
    await close();
  }
});
