// Idle and slow clients against a running host: each is dropped once the
// connection time-out has passed, and "/__ping" is answered all the while.
import assert from "node:assert/strict";
import net from "node:net";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// `timeoutMs`: the host's connection time-out at its time scale; `lateMs`: how
// much later than that a drop may come on this build.
export async function slowClientsAreDropped(host, { timeoutMs, lateMs, clients = 60 }) {
  const closedAfter = [];
  const sockets = [];
  // Clients the host has sent its end of the connection to, by index: tells
  // a host that never closed a client from one whose close is still on its way.
  const ended = new Set();
  const closed = new Set();
  for (let i = 0; i < clients; i++) {
    const socket = net.connect(host.port, "127.0.0.1");
    const opened = Date.now();
    let trickle;
    socket.on("error", () => {});
    socket.on("end", () => ended.add(i));
    socket.on("close", () => {
      clearInterval(trickle);
      closed.add(i);
      closedAfter.push(Date.now() - opened);
    });
    // Every other client sends nothing at all; the rest send a request
    // header line by line and never finish it.
    if (i % 2) {
      socket.write(`GET / HTTP/1.1\r\nHost: 127.0.0.1:${host.port}\r\n`);
      trickle = setInterval(() => socket.write("X-Slow: 1\r\n"), 50);
    }
    sockets.push(socket);
  }
  try {
    const deadline = Date.now() + timeoutMs + lateMs + 1000;
    while (closedAfter.length < clients && Date.now() < deadline) {
      const res = await fetch(`${host.base}/__ping`, { signal: AbortSignal.timeout(2000) });
      assert.equal(await res.text(), "quorvane");
      await sleep(100);
    }
    const open = sockets.map((_, i) => i).filter((i) => !closed.has(i));
    assert.equal(
      open.length,
      0,
      `${open.length} clients still connected (${open.filter((i) => i % 2).length} of them slow senders, ` +
        `the rest idle); the host ended ${open.filter((i) => ended.has(i)).length} of them`,
    );
    for (const ms of closedAfter) {
      assert.ok(ms >= timeoutMs - 100 && ms < timeoutMs + lateMs, `dropped after ${ms} ms`);
    }
  } finally {
    for (const socket of sockets) socket.destroy();
  }
}
