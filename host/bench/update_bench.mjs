// Measures a content update of about 50 MB in 3,000 files (random bytes, so
// the archive is as large as the tree): how long the publishing tool takes to
// pack it, how long the host (the Linux build with the test update key) takes
// from asking for the archive to announcing the update, and how quickly "/"
// is answered meanwhile compared with an idle host. Run by hand after
// scripts/build:
//   node host/bench/update_bench.mjs
import crypto from "node:crypto";
import fs from "node:fs/promises";
import path from "node:path";
import { freePort, hostFixture, startHost, waitUntilServing } from "../test_support/host_process.mjs";
import { publish, serveFolder, writeTree } from "../test_support/update_folder.mjs";

const RUNS = 3;
const FILES = 3000;
const FILE_BYTES = 17_000;
const SCALE = "0.05";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const ms = (start) => Number(process.hrtime.bigint() - start) / 1e6;

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `${sorted.length} requests, median ${at(0.5).toFixed(2)} ms, p95 ${at(0.95).toFixed(2)} ms, max ${sorted[sorted.length - 1].toFixed(2)} ms`;
}

async function timeRoot(host) {
  const start = process.hrtime.bigint();
  await (await fetch(`${host.base}/`)).arrayBuffer();
  return ms(start);
}

const fixture = await hostFixture("linux", null, { testKey: true });
try {
  const files = { "index.html": "<html><head></head><body>bench</body></html>" };
  for (let i = 0; i < FILES; i++) files[`part${i % 60}/file${i}.bin`] = crypto.randomBytes(FILE_BYTES);
  const content = path.join(fixture.dir, "content");
  await writeTree(content, files);
  const out = path.join(fixture.dir, "out");
  let start = process.hrtime.bigint();
  const file = publish(content, "1.80", 10080, out);
  const archiveBytes = (await fs.stat(path.join(out, file))).size;
  console.log(
    `archive: ${FILES + 1} files, ${(archiveBytes / 1e6).toFixed(1)} MB, packed and signed in ${ms(start).toFixed(0)} ms`,
  );
  const server = await serveFolder(out);

  // "/" on a host with nothing to install.
  const idle = startHost(fixture, await freePort(), { QV_HOST_TIME_SCALE: SCALE });
  await waitUntilServing(idle);
  const idleTimes = [];
  for (let i = 0; i < 300; i++) idleTimes.push(await timeRoot(idle));
  await idle.stop();
  console.log(`"/" on an idle host: ${summary(idleTimes)}`);

  for (let run = 1; run <= RUNS; run++) {
    await fs.rm(path.join(fixture.dataDir, "App"), { recursive: true, force: true });
    server.requests.length = 0;
    const host = startHost(fixture, await freePort(), {
      QV_HOST_UPDATE_FOLDER: server.folder,
      QV_HOST_TIME_SCALE: SCALE,
    });
    await waitUntilServing(host);
    while (!server.requests.includes(`/desktop/${file}`)) {
      await fetch(`${host.base}/__ping`);
      await sleep(1);
    }
    start = process.hrtime.bigint();
    const during = [];
    for (;;) {
      during.push(await timeRoot(host));
      if (await (await fetch(`${host.base}/__update`)).text()) break;
    }
    const installMs = ms(start);
    await host.stop();
    console.log(`run ${run}: downloaded, checked and installed in ${installMs.toFixed(0)} ms`);
    console.log(`  "/" during the install: ${summary(during)}`);
  }
  await server.close();
} finally {
  await fixture.remove();
}
