// Stopping the real service: SIGTERM lets a request already being read
// finish and be answered, refuses new connections and exits 0; SIGKILL in
// the middle of a burst loses no device whose call was answered.
import assert from "node:assert/strict";
import { test } from "node:test";
import { account, call, rawExchange, startService, tempDir } from "./test_support/service_process.mjs";

const CHECK = "/api/account/check";

test("SIGTERM with a request in flight answers it, then the service exits 0", async () => {
  const data = await tempDir();
  const acme = account(data, undefined, "create", "--name", "Acme");
  const service = await startService({ data });
  try {
    const body = JSON.stringify({ device: "slow-device", key: acme.key });
    const slow = rawExchange(
      service.port,
      `POST ${CHECK} HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: ${body.length}\r\n\r\n${body.slice(0, 10)}`,
    );
    await slow.connected;
    // An idle keep-alive connection is closed at once rather than waited for.
    const idle = rawExchange(service.port, "");
    await idle.connected;
    // Nothing the service answers shows that it has read the head; give it
    // a moment to, on a busy machine, before the signal.
    await new Promise((r) => setTimeout(r, 200));
    service.child.kill("SIGTERM");
    await idle.answered;
    await new Promise((r) => setTimeout(r, 200));
    assert.equal(service.child.exitCode, null, "the service waits for the request in flight");
    await assert.rejects(fetch(`${service.base}/healthz`), "no new connection is taken");
    slow.send(body.slice(10));
    const answer = await slow.answered;
    assert.equal(answer.status, 200);
    assert.deepEqual(JSON.parse(answer.body), { company: acme.company, name: "Acme" });
    assert.match(answer.head, /\r\nConnection: close/i);
    assert.deepEqual(await service.exited, { code: 0, signal: null });
    assert.match(service.stdout(), /quorvane-service stopped\.\n$/);
    const devices = account(data, undefined, "devices", acme.company);
    assert.deepEqual(
      devices.map((d) => d.device),
      ["slow-device"],
    );
  } finally {
    await service.stop();
  }
});

test("SIGKILL during a burst of new devices: every device answered 200 is kept", async () => {
  const data = await tempDir();
  const acme = account(data, undefined, "create", "--name", "Acme");
  const answered = new Set();
  for (let round = 0; round < 3; round++) {
    const service = await startService({
      data,
      args: ["--account-rate", "100000", "--account-burst", "100000"],
    });
    let next = 0;
    let stop = false;
    const worker = async () => {
      while (!stop) {
        const device = `r${round}-d${next++}`;
        try {
          const answer = await call(service.base, CHECK, { device, key: acme.key });
          if (answer.status === 200) answered.add(device);
        } catch {
          // The connection died with the service.
        }
      }
    };
    const workers = Array.from({ length: 16 }, worker);
    await new Promise((r) => setTimeout(r, 300 + 300 * round));
    service.child.kill("SIGKILL");
    await service.exited;
    stop = true;
    await Promise.all(workers);
  }
  assert.ok(answered.size > 0);
  const service = await startService({ data });
  try {
    assert.equal((await call(service.base, CHECK, { device: "after", key: acme.key })).status, 200);
  } finally {
    await service.signal("SIGTERM");
  }
  const kept = new Set(account(data, undefined, "devices", acme.company).map((d) => d.device));
  const lost = [...answered].filter((d) => !kept.has(d));
  assert.deepEqual(lost, []);
});
