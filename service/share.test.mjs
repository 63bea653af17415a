// Documents sent to customers as links, against a real service process with
// its SQLite store: the owner's calls, the customer's open, files and
// signature, the signature receipt checked with the served public key, and
// what each refuses.
import assert from "node:assert/strict";
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { before, after, describe, test } from "node:test";
import { account, call, startService, tempDir } from "./test_support/service_process.mjs";

const DAY = 86_400;
const UNKNOWN = { error: "This link isn't known.", status: "not_found" };
const sealed = (bytes) => crypto.randomBytes(bytes).toString("base64url");
const nowS = () => Math.floor(Date.now() / 1000);
const sha = (text) => crypto.createHash("sha256").update(text).digest("hex");

describe("links sent to customers", () => {
  let service;
  let credentials;
  before(async () => {
    const data = await tempDir();
    const made = account(data, undefined, "create", "--name", "North Painting");
    credentials = { device: "desk-1", key: made.key };
    service = await startService({ data, args: ["--public-url", "https://links.example.com/"] });
  });
  after(() => service.stop());

  const share = (name, body, headers) => call(service.base, `/api/share/${name}`, body, headers);
  const create = (fields = {}) =>
    share("create", {
      ...credentials,
      kind: "proposal",
      blob: sealed(300),
      expires: nowS() + 30 * DAY,
      sign: { choices: [3] },
      pay: { mode: "fixed", label: "Deposit", cents: 50000, methods: ["card"] },
      ...fields,
    });

  test("a link goes from made to opened, signed, refused a second signature, revoked", async () => {
    const made = await create();
    assert.equal(made.status, 200, made.text);
    const { id, owner, url, expires } = made.json;
    assert.equal(url, `https://links.example.com/s/${id}`);
    assert.ok(Math.abs(expires - (nowS() + 30 * DAY)) <= 5);

    const files = [sealed(1000), sealed(2000), sealed(10)];
    for (const [n, blob] of files.entries()) {
      const attached = await share("attach", { id, owner, n, blob });
      assert.equal(attached.status, 200, attached.text);
    }

    const opened = await share("open", { id });
    assert.equal(opened.status, 200, opened.text);
    assert.equal(opened.json.kind, "proposal");
    assert.deepEqual(opened.json.sign, { choices: [3] });
    assert.equal(opened.json.pay.cents, 50000);
    assert.equal(opened.json.files, 3);
    const second = await share("file", { id, n: 1 });
    assert.equal(second.json.blob, files[1]);
    assert.deepEqual((await share("file", { id, n: 3 })).json, UNKNOWN);

    // The owner's read needs the owner token and counts no view.
    for (const peek of [
      { id, peek: true },
      { id, peek: true, owner: sealed(32) },
    ]) {
      const refused = await share("open", peek);
      assert.equal(refused.status, 404);
      assert.deepEqual(refused.json, UNKNOWN);
    }
    const peeked = await share("open", { id, peek: true, owner });
    assert.equal(peeked.status, 200);
    assert.equal(peeked.json.blob, opened.json.blob);

    const documentText = "the proposal as the customer saw it";
    const signer = sealed(500);
    const signing = { id, blob: signer, choice: [2], hash: sha(documentText) };
    const signed = await share("sign", signing, { "User-Agent": "Phone Browser/1.0" });
    assert.equal(signed.status, 200, signed.text);

    const published = await fetch(`${service.base}/api/share/receipt-key`).then((r) => r.json());
    assert.equal(published.alg, "Ed25519");
    const message = (at, choice) => `${id}\n${at}\n${sha(documentText)}\n${JSON.stringify(choice)}`;
    const verifies = (text) =>
      crypto.verify(null, Buffer.from(text), published.key, Buffer.from(signed.json.receipt, "base64url"));
    assert.ok(verifies(message(signed.json.at, [2])));
    assert.ok(!verifies(message(signed.json.at, [1])), "a receipt must not fit another choice");
    assert.ok(!verifies(message(signed.json.at + 1, [2])), "a receipt must not fit another time");

    const status = await share("status", { items: [{ id, owner }] });
    assert.equal(status.status, 200);
    const [item] = status.json.items;
    assert.equal(item.id, id);
    assert.equal(item.views, 1);
    assert.ok(item.firstView >= nowS() - 60 && item.firstView === item.lastView);
    assert.equal(item.revoked, false);
    assert.equal(item.signedCopy, false);
    assert.equal(item.pay, null);
    assert.deepEqual(item.signed, {
      at: signed.json.at,
      ip: "127.0.0.1",
      ua: "Phone Browser/1.0",
      hash: sha(documentText),
      choice: [2],
      blob: signer,
      receipt: signed.json.receipt,
    });

    const again = await share("sign", { ...signing, choice: [0] });
    assert.equal(again.status, 409);
    assert.deepEqual(again.json, { error: "This document was already signed.", status: "signed" });

    const copy = await share("signedcopy", { id, owner, signed_blob: sealed(4000) });
    assert.equal(copy.status, 200, copy.text);
    assert.equal((await share("status", { items: [{ id, owner }] })).json.items[0].signedCopy, true);

    assert.deepEqual((await share("revoke", { id, owner: sealed(32) })).json, UNKNOWN);
    assert.equal((await share("revoke", { id, owner })).status, 200);
    const closed = await share("open", { id });
    assert.equal(closed.status, 410);
    assert.deepEqual(closed.json, { error: "This link was cancelled by its sender.", status: "revoked" });
    assert.equal((await share("file", { id, n: 0 })).status, 410);
    const after = (await share("status", { items: [{ id, owner }] })).json.items[0];
    assert.equal(after.revoked, true);
    assert.equal(after.views, 1, "a refused open is no view");
  });

  test("ids and owner tokens are long random base64url and never repeat", async () => {
    const seen = new Set();
    for (let i = 0; i < 20; i++) {
      const { id, owner } = (await create()).json;
      assert.match(id, /^[A-Za-z0-9_-]{22,}$/);
      assert.match(owner, /^[A-Za-z0-9_-]{43,}$/);
      assert.ok(!seen.has(id));
      seen.add(id);
    }
  });

  test("a status batch answers each item, the same way for an unknown id and a wrong owner", async () => {
    const a = (await create()).json;
    const b = (await create()).json;
    const items = [
      { id: a.id, owner: a.owner },
      { id: b.id, owner: a.owner },
      { id: b.id },
      { id: "AAAAAAAAAAAAAAAAAAAAAA", owner: a.owner },
      { id: "not an id", owner: a.owner },
      { id: b.id, owner: b.owner },
    ];
    const answered = (await share("status", { items })).json.items;
    assert.deepEqual(
      answered.map((item) => (item.error ? `${item.id}: ${item.error}` : `${item.id}: ${item.views} views`)),
      [
        `${a.id}: 0 views`,
        `${b.id}: ${UNKNOWN.error}`,
        `${b.id}: ${UNKNOWN.error}`,
        `AAAAAAAAAAAAAAAAAAAAAA: ${UNKNOWN.error}`,
        `not an id: ${UNKNOWN.error}`,
        `${b.id}: 0 views`,
      ],
    );
    const many = Array.from({ length: 101 }, () => ({ id: a.id, owner: a.owner }));
    const refused = await share("status", { items: many });
    assert.equal(refused.status, 400);
    assert.equal(refused.json.status, "too_many");
    assert.equal((await share("status", { items: many.slice(1) })).json.items.length, 100);
  });

  test("files: eight at most, each and all together within their limits", async () => {
    const { id, owner } = (await create()).json;
    const cases = [
      ["a ninth file", { n: 8, blob: sealed(10) }, 400],
      ["a negative position", { n: -1, blob: sealed(10) }, 400],
      ["a file that is not base64url", { n: 0, blob: "not sealed!" }, 400],
      ["a file over 1,900,000 characters", { n: 0, blob: "A".repeat(1_900_001) }, 413],
      ["a file of exactly 1,900,000", { n: 0, blob: "A".repeat(1_900_000) }, 200],
      ["a second", { n: 1, blob: "B".repeat(1_900_000) }, 200],
      ["a third", { n: 2, blob: "C".repeat(1_900_000) }, 200],
      ["a fourth that passes 6,000,000 in all", { n: 3, blob: "D".repeat(300_001) }, 413],
      ["a fourth that fits", { n: 3, blob: "D".repeat(300_000) }, 200],
      ["a wrong owner", { n: 4, blob: sealed(10), owner: sealed(32) }, 404],
    ];
    for (const [what, fields, expected] of cases) {
      const answer = await share("attach", { id, owner, ...fields });
      assert.equal(answer.status, expected, `${what}: ${answer.text}`);
      if (expected === 413) assert.match(answer.json.error, /^These files|^That file is too large/, what);
    }
    assert.equal((await share("open", { id })).json.files, 4);
  });

  test("create reads the kind, clamps the expiry and refuses what it cannot take", async () => {
    const unknownKind = await create({ kind: "memo" });
    assert.equal(unknownKind.status, 400);
    assert.equal(unknownKind.json.error, "Unknown document type");
    for (const kind of [
      "proposal",
      "project",
      "co",
      "invoice",
      "walkA",
      "walkB",
      "fin",
      "draw",
      "agr",
      "sub",
      "po",
    ])
      assert.equal((await create({ kind })).status, 200, kind);

    const soon = (await create({ expires: nowS() + DAY })).json.expires;
    assert.ok(Math.abs(soon - (nowS() + 7 * DAY)) <= 5, "at least a week");
    const late = (await create({ expires: nowS() + 5 * 365 * DAY })).json.expires;
    assert.ok(Math.abs(late - (nowS() + 365 * DAY)) <= 5, "at most a year");

    const cases = [
      ["no key", { key: undefined }, 401],
      ["a wrong key", { key: sealed(32) }, 401],
      ["a blob that is not base64url", { blob: "{plain text}" }, 400],
      ["no blob", { blob: undefined }, 400],
      ["choices that are not counts", { sign: { choices: [0] } }, 400],
      ["a payment request that is not an object", { pay: "card" }, 400],
    ];
    for (const [what, fields, expected] of cases) {
      assert.equal((await create(fields)).status, expected, what);
    }
  });

  test("a signature must pick one offered option per scope, on a link that asks for one", async () => {
    const { id } = (await create({ sign: { choices: [3, 2] } })).json;
    const hash = sha("doc");
    const cases = [
      ["no choice", { choice: undefined }, 400],
      ["one scope short", { choice: [1] }, 400],
      ["an option past the offered", { choice: [3, 0] }, 400],
      ["a negative option", { choice: [0, -1] }, 400],
      ["a hash that is not SHA-256 hex", { hash: "abc" }, 400],
      ["a signer record that is not base64url", { blob: "{}" }, 400],
    ];
    for (const [what, fields, expected] of cases) {
      const answer = await share("sign", { id, blob: sealed(50), hash, choice: [0, 0], ...fields });
      assert.equal(answer.status, expected, `${what}: ${answer.text}`);
    }
    assert.equal((await share("sign", { id, blob: sealed(50), hash, choice: [2, 1] })).status, 200);

    const unsigned = (await create({ sign: null })).json;
    const none = await share("sign", { id: unsigned.id, blob: sealed(50), hash, choice: [] });
    assert.equal(none.status, 409);
    const nothingToChoose = (await create({ sign: { choices: [] } })).json;
    assert.equal(
      (await share("sign", { id: nothingToChoose.id, blob: sealed(50), hash, choice: [] })).status,
      200,
    );
  });

  test("update replaces the payload, drops later files and stops at a signature", async () => {
    const { id, owner } = (await create()).json;
    for (const n of [0, 1, 2]) await share("attach", { id, owner, n, blob: sealed(10) });
    const newer = sealed(400);
    const updated = await share("update", {
      ...credentials,
      id,
      owner,
      blob: newer,
      files: 1,
      expires: nowS() + 20 * DAY,
    });
    assert.equal(updated.status, 200, updated.text);
    assert.ok(Math.abs(updated.json.expires - (nowS() + 20 * DAY)) <= 5);
    const opened = (await share("open", { id })).json;
    assert.equal(opened.blob, newer);
    assert.equal(opened.files, 1);
    const wrong = await share("update", { ...credentials, id, owner: sealed(32), blob: newer, files: 0 });
    assert.deepEqual(wrong.json, UNKNOWN);
    await share("sign", { id, blob: sealed(50), hash: sha("x"), choice: [0] });
    const late = await share("update", { ...credentials, id, owner, blob: sealed(10), files: 0 });
    assert.equal(late.status, 409);
  });

  test("the receipt key is made once, for its owner alone", () => {
    const file = path.join(service.data, "receipt-key.pem");
    assert.equal(fs.statSync(file).mode & 0o777, 0o600);
    assert.match(fs.readFileSync(file, "utf8"), /BEGIN PRIVATE KEY/);
  });
});

test("the customer's calls are held to a rate per client address", async () => {
  const data = await tempDir();
  const made = account(data, undefined, "create", "--name", "South Roofing");
  const service = await startService({ data, args: ["--link-rate", "0.001", "--link-burst", "3"] });
  try {
    const { id } = (
      await call(service.base, "/api/share/create", {
        device: "d",
        key: made.key,
        kind: "invoice",
        blob: sealed(10),
        sign: null,
        pay: null,
      })
    ).json;
    const statuses = [];
    for (let i = 0; i < 4; i++) statuses.push((await call(service.base, "/api/share/open", { id })).status);
    assert.deepEqual(statuses, [200, 200, 200, 429]);
  } finally {
    await service.stop();
  }
});

test("a receipt key others may read is refused at start", async () => {
  const data = await tempDir();
  const file = path.join(data, "shared-key.pem");
  const { privateKey } = crypto.generateKeyPairSync("ed25519");
  fs.writeFileSync(file, privateKey.export({ type: "pkcs8", format: "pem" }), { mode: 0o644 });
  fs.chmodSync(file, 0o644);
  await assert.rejects(startService({ data, args: ["--receipt-key", file] }), /may be read by others/);
  fs.chmodSync(file, 0o600);
  const service = await startService({ data, args: ["--receipt-key", file] });
  try {
    const served = await fetch(`${service.base}/api/share/receipt-key`).then((r) => r.json());
    const expected = crypto.createPublicKey(privateKey).export({ type: "spki", format: "pem" });
    assert.equal(served.key, expected);
  } finally {
    await service.stop();
  }
});
