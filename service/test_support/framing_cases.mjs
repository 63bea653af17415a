// The shape every call shares, as a table run against one service: each
// way of getting a call wrong, its status and its exact error answer, and
// the service answering normally afterwards. Used with SQLite and with
// PostgreSQL behind the service.
import assert from "node:assert/strict";
import { test } from "node:test";
import { account, call, rawExchange, startService, tempDir } from "./service_process.mjs";

export const ERRORS = {
  bad_request: { error: "That request couldn't be read.", status: "bad_request" },
  missing: { error: "Sign-in details are missing.", status: "key" },
  unknown: { error: "That account key isn't known to this service.", status: "key" },
  disabled: { error: "This account is switched off.", status: "disabled" },
  busy: { error: "Too many requests. Try again in a minute.", status: "busy" },
  too_large: { error: "That request is too large.", status: "too_large" },
  not_found: { error: "There is no such call.", status: "not_found" },
  method: { error: "That call doesn't take this method.", status: "method" },
};

const CHECK = "/api/account/check";

// The key with its last character changed: a key that is nearly right.
const otherLastCharacter = (key) => key.slice(0, -1) + (key.endsWith("A") ? "B" : "A");

// `db`: a function giving a fresh PostgreSQL address, or nothing for SQLite.
export function framingTable(label, db) {
  test(`${label}: every malformed or refused call gets its status and error, and the service goes on`, async () => {
    const data = await tempDir();
    const url = db ? await db() : undefined;
    const live = account(data, url, "create", "--name", "Live Painting");
    const off = account(data, url, "create", "--name", "Old Painting");
    account(data, url, "disable", off.company);
    // Generous limits for the table; the burst below has its own service.
    const service = await startService({ data, db: url, args: ["--failure-burst", "1000"] });
    try {
      const cases = [
        ["not JSON", CHECK, "{device:", 400, ERRORS.bad_request],
        ["JSON but not an object", CHECK, '["d1","k"]', 400, ERRORS.bad_request],
        ["a number body", CHECK, "42", 400, ERRORS.bad_request],
        ["an empty body", CHECK, "", 400, ERRORS.bad_request],
        ["a key that is not text", CHECK, { device: "d1", key: 42 }, 400, ERRORS.bad_request],
        ["a device that is not text", CHECK, { device: { id: 1 }, key: live.key }, 400, ERRORS.bad_request],
        ["no credentials", CHECK, {}, 401, ERRORS.missing],
        ["an empty key", CHECK, { device: "d1", key: "" }, 401, ERRORS.missing],
        ["no device", CHECK, { key: live.key }, 401, ERRORS.missing],
        ["a wrong key", CHECK, { device: "d1", key: otherLastCharacter(live.key) }, 401, ERRORS.unknown],
        ["a disabled account", CHECK, { device: "d1", key: off.key }, 403, ERRORS.disabled],
        ["an unknown call", "/api/account/nothing", { device: "d1", key: live.key }, 404, ERRORS.not_found],
        ["outside the calls", "/index.html", {}, 404, ERRORS.not_found],
      ];
      for (const [what, route, body, status, error] of cases) {
        const answer = await call(service.base, route, body);
        assert.equal(answer.status, status, what);
        assert.deepEqual(answer.json, error, what);
        assert.equal(answer.headers.get("content-type"), "application/json", what);
      }

      const get = await fetch(`${service.base}${CHECK}`);
      assert.equal(get.status, 405);
      assert.deepEqual(await get.json(), ERRORS.method);
      assert.equal(get.headers.get("allow"), "POST");
      const put = await fetch(`${service.base}/healthz`, { method: "PUT" });
      assert.equal(put.status, 405);
      assert.deepEqual(await put.json(), ERRORS.method);

      // Over 8 MB: refused from its length, before the body is read. Only
      // the head and a few bytes are ever sent.
      const large = rawExchange(
        service.port,
        `POST ${CHECK} HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: ${100 << 20}\r\n\r\n{"device":`,
      );
      const refused = await large.answered;
      assert.equal(refused.status, 413);
      assert.deepEqual(JSON.parse(refused.body), ERRORS.too_large);
      // And sent whole, the way a client would.
      const big = await call(service.base, CHECK, JSON.stringify({ device: "d1", key: "x".repeat(9 << 20) }));
      assert.equal(big.status, 413);
      assert.deepEqual(big.json, ERRORS.too_large);
      // Just under the limit is read (and refused for its key, not its size).
      const under = await call(
        service.base,
        CHECK,
        JSON.stringify({ device: "d1", key: "x".repeat(8 << 20).slice(30) }),
      );
      assert.equal(under.status, 401);
      assert.deepEqual(under.json, ERRORS.unknown);

      const ok = await call(service.base, CHECK, { device: "d1", key: live.key });
      assert.equal(ok.status, 200);
      assert.deepEqual(ok.json, { company: live.company, name: "Live Painting" });
      assert.equal((await fetch(`${service.base}/healthz`)).status, 200);

      const log = await service.logWhen((lines) =>
        lines.some((l) => l.route === "/healthz" && l.status === 200),
      );
      assert.ok(log.length >= cases.length + 6);
      for (const line of log) {
        assert.deepEqual(Object.keys(line).slice(0, 5), ["time", "method", "route", "status", "ms"]);
        assert.ok(!line.route.includes("?"));
      }
      assert.equal(log.find((l) => l.status === 403).account, off.company);
      assert.ok(!service.stderr().includes(live.key), "the key never reaches the log");
      assert.ok(!service.stderr().includes(off.key), "the key never reaches the log");
      assert.ok(!service.stderr().includes("Live Painting"), "nor a body's content");
    } finally {
      await service.stop();
    }
  });

  test(`${label}: a burst over an account's rate limit is refused with 429, other accounts and later calls are not`, async () => {
    const data = await tempDir();
    const url = db ? await db() : undefined;
    const busy = account(data, url, "create", "--name", "Busy Painting");
    const calm = account(data, url, "create", "--name", "Calm Painting");
    // A bucket that never refills within the test: five calls, then none.
    const service = await startService({
      data,
      db: url,
      args: [
        "--account-rate",
        "0.0001",
        "--account-burst",
        "5",
        "--failure-rate",
        "0.0001",
        "--failure-burst",
        "3",
      ],
    });
    try {
      const answers = await Promise.all(
        Array.from({ length: 12 }, (_, i) => call(service.base, CHECK, { device: `d${i}`, key: busy.key })),
      );
      assert.deepEqual(answers.map((a) => a.status).sort(), [...Array(5).fill(200), ...Array(7).fill(429)]);
      for (const a of answers.filter((a) => a.status === 429)) assert.deepEqual(a.json, ERRORS.busy);

      const other = await call(service.base, CHECK, { device: "d1", key: calm.key });
      assert.equal(other.status, 200);
      assert.equal((await fetch(`${service.base}/healthz`)).status, 200);

      // Wrong keys from one address: three are told so, then the address
      // is slowed down whatever it sends.
      const guesses = [];
      for (let i = 0; i < 5; i++)
        guesses.push(await call(service.base, CHECK, { device: "g", key: `guess${i}` }));
      assert.deepEqual(
        guesses.map((g) => g.status),
        [401, 401, 401, 429, 429],
      );
      assert.deepEqual(guesses[4].json, ERRORS.busy);
      // Until the address's bucket refills, the right key is not told apart.
      const right = await call(service.base, CHECK, { device: "g", key: calm.key });
      assert.deepEqual([right.status, right.json], [429, ERRORS.busy]);
    } finally {
      await service.stop();
    }
  });
}
