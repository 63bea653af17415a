// A stand-in for whatever sits in front of the account service (a proxy that
// fails, a service that answers slowly): a loopback HTTP server on a port of
// its own, so the app calls it from another origin, as it calls the service.
// It answers CORS preflight for the origin the app is served from only, and
// each POST with what the test set for its path.
import http from "node:http";

export async function startStandIn(origin) {
  const answers = new Map();
  const received = [];
  const open = new Set();
  const server = http.createServer((req, res) => {
    open.add(res);
    res.on("close", () => open.delete(res));
    const allowed = req.headers.origin === origin;
    if (allowed) res.setHeader("Access-Control-Allow-Origin", origin);
    if (req.method === "OPTIONS") {
      if (allowed) {
        res.setHeader("Access-Control-Allow-Methods", "POST");
        res.setHeader("Access-Control-Allow-Headers", "Content-Type");
      }
      res.writeHead(allowed ? 204 : 403).end();
      return;
    }
    let text = "";
    req.setEncoding("utf8");
    req.on("data", (chunk) => (text += chunk));
    req.on("end", () => {
      received.push({ path: req.url, type: req.headers["content-type"], body: text });
      const a = answers.get(req.url) ?? {
        status: 404,
        body: '{"error":"There is no such call.","status":"not_found"}',
      };
      const send = () => {
        if (!res.writableEnded && !res.destroyed)
          res.writeHead(a.status, { "Content-Type": a.type ?? "application/json" }).end(a.body);
      };
      // A slow answer is held until the test ends; the client's time-out is what ends the call.
      if (!a.never) send();
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    base: `http://127.0.0.1:${server.address().port}`,
    received,
    // What POST `path` answers: { status, body, type? }, or { never: true }.
    answer(path, a) {
      answers.set(path, a);
    },
    async stop() {
      for (const res of open) res.destroy();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A loopback port nothing listens on: taken, then let go at once.
export async function closedPort() {
  const server = http.createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}
