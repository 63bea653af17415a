// The service with PostgreSQL behind it, each test on a throwaway cluster of
// its own: the same framing table as with SQLite, and two service processes
// on one database answering a client that alternates between them exactly
// as one process answers it (the rate limit is shared, an account switched
// off is refused by both at once, a link's views and signature are decided
// in the database).
import assert from "node:assert/strict";
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { after, test } from "node:test";
import { startPostgres } from "./store/test_support/postgres_cluster.mjs";
import { framingTable } from "./test_support/framing_cases.mjs";
import { account, call, startService, tempDir } from "./test_support/service_process.mjs";

const clusters = [];
async function freshDatabase() {
  const cluster = await startPostgres();
  clusters.push(cluster);
  return cluster.url;
}
after(() => Promise.all(clusters.map((c) => c.stop())));

framingTable("PostgreSQL", freshDatabase);

test("the database gone: calls fail with 500 and a tid the log line carries, and the service stays up", async () => {
  const cluster = await startPostgres();
  const data = await tempDir();
  const acme = account(data, cluster.url, "create", "--name", "Acme");
  const service = await startService({ data, db: cluster.url });
  try {
    assert.equal(
      (await call(service.base, "/api/account/check", { device: "d1", key: acme.key })).status,
      200,
    );
    await cluster.stop();
    const failed = await call(service.base, "/api/account/check", { device: "d1", key: acme.key });
    assert.equal(failed.status, 500);
    assert.deepEqual(Object.keys(failed.json), ["error", "status", "tid"]);
    assert.equal(failed.json.error, "The service failed. Try again later.");
    assert.equal(failed.json.status, "server");
    assert.match(failed.json.tid, /^[\w-]{12}$/);
    const health = await fetch(`${service.base}/healthz`);
    assert.equal(health.status, 500);
    const tids = [failed.json.tid, (await health.json()).tid];
    const log = await service.logWhen((lines) => tids.every((tid) => lines.some((l) => l.tid === tid)));
    for (const tid of tids) assert.equal(log.find((l) => l.tid === tid).status, 500);
    assert.ok(!service.stderr().includes(acme.key));
    assert.equal(service.child.exitCode, null);
  } finally {
    await service.stop();
  }
});

// One client's calls, sent in turn to `services` (one or two processes on
// the same database); returns every answer's status and JSON.
async function clientSession(services, data, db) {
  const acme = account(data, db, "create", "--name", "Acme");
  const other = account(data, db, "create", "--name", "Other");
  const answers = [];
  let turn = 0;
  const ask = async (body) => {
    const service = services[turn++ % services.length];
    const answer = await call(service.base, "/api/account/check", body);
    // Company ids differ between runs; the rest must not.
    const json = { ...answer.json };
    if (json.company) json.company = json.company === acme.company ? "acme" : "other";
    answers.push([answer.status, json]);
  };
  for (let i = 0; i < 8; i++) await ask({ device: `d${i % 3}`, key: acme.key });
  await ask({ device: "d1", key: other.key });
  account(data, db, "disable", other.company);
  await ask({ device: "d1", key: other.key });
  await ask({ device: "d2", key: other.key });
  for (let i = 0; i < 4; i++) await ask({ device: "g", key: `guess-${i}` });
  const devices = account(data, db, "devices", acme.company).map((d) => d.device);
  return { answers, devices };
}

const LIMITS = [
  "--account-rate",
  "0.0001",
  "--account-burst",
  "5",
  "--failure-rate",
  "0.0001",
  "--failure-burst",
  "2",
];

test("two services on one PostgreSQL answer an alternating client as one service does", async () => {
  const oneData = await tempDir();
  const oneDb = await freshDatabase();
  const one = await startService({ data: oneData, db: oneDb, args: LIMITS });
  let alone;
  try {
    alone = await clientSession([one], oneData, oneDb);
  } finally {
    await one.stop();
  }

  const data = await tempDir();
  const db = await freshDatabase();
  const first = await startService({ data, db, args: LIMITS });
  const second = await startService({ data, db, args: LIMITS });
  try {
    const together = await clientSession([first, second], data, db);
    assert.deepEqual(together, alone);
  } finally {
    await first.stop();
    await second.stop();
  }

  // What one service answered, spelled out: five calls within the burst,
  // then 429; the other account until it is switched off; two wrong keys,
  // then the address is slowed.
  const busy = [429, { error: "Too many requests. Try again in a minute.", status: "busy" }];
  assert.deepEqual(alone.answers, [
    ...Array(5).fill([200, { company: "acme", name: "Acme" }]),
    busy,
    busy,
    busy,
    [200, { company: "other", name: "Other" }],
    [403, { error: "This account is switched off.", status: "disabled" }],
    [403, { error: "This account is switched off.", status: "disabled" }],
    [401, { error: "That account key isn't known to this service.", status: "key" }],
    [401, { error: "That account key isn't known to this service.", status: "key" }],
    busy,
    busy,
  ]);
  assert.deepEqual([...alone.devices].sort(), ["d0", "d1", "d2"]);
});

// Two processes on one database with one receipt key: a link made on one is
// opened and signed on both at once; each view is counted, one signature is
// kept, and its receipt checks with the key either process serves.
test("a link on two processes: views from both counted, one of two racing signatures kept", async () => {
  const cluster = await startPostgres();
  clusters.push(cluster);
  const data = await tempDir();
  const acme = account(data, cluster.url, "create", "--name", "Acme");
  const keyFile = path.join(data, "receipts.pem");
  const { privateKey } = crypto.generateKeyPairSync("ed25519");
  fs.writeFileSync(keyFile, privateKey.export({ type: "pkcs8", format: "pem" }), { mode: 0o600 });
  const options = { data, db: cluster.url, args: ["--receipt-key", keyFile] };
  const services = [await startService(options), await startService(options)];
  try {
    const made = await call(services[0].base, "/api/share/create", {
      device: "d1",
      key: acme.key,
      kind: "co",
      blob: crypto.randomBytes(100).toString("base64url"),
      sign: { choices: [] },
      pay: null,
    });
    const { id, owner } = made.json;
    const opens = await Promise.all(
      Array.from({ length: 10 }, (_, i) => call(services[i % 2].base, "/api/share/open", { id })),
    );
    assert.deepEqual(new Set(opens.map((o) => o.status)), new Set([200]));
    const hash = crypto.createHash("sha256").update("change order").digest("hex");
    const signs = await Promise.all(
      services.map((s) => call(s.base, "/api/share/sign", { id, blob: "c2lnbmVy", hash, choice: [] })),
    );
    assert.deepEqual(signs.map((s) => s.status).sort(), [200, 409]);
    const winner = signs.find((s) => s.status === 200).json;
    const status = await call(services[1].base, "/api/share/status", { items: [{ id, owner }] });
    const [item] = status.json.items;
    assert.equal(item.views, 10);
    assert.equal(item.signed.receipt, winner.receipt);
    for (const service of services) {
      const { key } = await fetch(`${service.base}/api/share/receipt-key`).then((r) => r.json());
      const message = `${id}\n${winner.at}\n${hash}\n[]`;
      assert.ok(crypto.verify(null, Buffer.from(message), key, Buffer.from(winner.receipt, "base64url")));
    }
  } finally {
    await Promise.all(services.map((s) => s.stop()));
  }
});
