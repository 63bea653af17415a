// A client that opens a connection and never finishes its request's head
// is cut off by the service (after its header time-out, 10 s), which keeps
// answering everyone else meanwhile.
import assert from "node:assert/strict";
import { test } from "node:test";
import { rawExchange, startService } from "./test_support/service_process.mjs";

test("a request head that never ends is cut off, and others are answered meanwhile", async () => {
  const service = await startService();
  try {
    const stalled = rawExchange(service.port, "POST /api/account/check HTTP/1.1\r\nHost: x\r\nContent-Le");
    await stalled.connected;
    for (let i = 0; i < 5; i++) assert.equal((await fetch(`${service.base}/healthz`)).status, 200);
    const cut = await stalled.answered;
    assert.equal(cut.head, "", "closed without an answer");
    assert.equal((await fetch(`${service.base}/healthz`)).status, 200);
  } finally {
    await service.stop();
  }
});
