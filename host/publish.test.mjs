// The publishing tool as a process: a key pair whose private half stays in
// its file, and an archive with a signed envelope that an independent
// verifier (Node's crypto) accepts over the exact manifest text.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const tool = path.join(root, "build/native/host/quorvane-publish");

test("quorvane-publish makes a key and a signed update the host's formats accept", async () => {
  const dir = await fs.mkdtemp(path.join(os.tmpdir(), "qv-publish-"));
  try {
    const keyFile = path.join(dir, "key.pem");
    const printed = execFileSync(tool, ["key", keyFile], { encoding: "utf8" });
    const [, x, y] = printed.match(/^-DQV_UPDATE_KEY_X=([\w-]{43}) -DQV_UPDATE_KEY_Y=([\w-]{43})\n$/);
    assert.equal((await fs.stat(keyFile)).mode & 0o777, 0o600);
    assert.equal(spawnSync(tool, ["key", keyFile]).status, 1, "an existing key is never overwritten");

    await fs.mkdir(path.join(dir, "content/js"), { recursive: true });
    await fs.writeFile(path.join(dir, "content/index.html"), "<html></html>");
    await fs.writeFile(path.join(dir, "content/js/app.js"), "app");
    const out = path.join(dir, "out");
    const file = execFileSync(tool, ["pack", path.join(dir, "content"), "1.80", "10080", keyFile, out], {
      encoding: "utf8",
    }).trim();
    assert.match(file, /^web-\d{1,3}\.\d{1,4}-[a-f0-9]{12}\.zip$/);

    const archive = await fs.readFile(path.join(out, file));
    const envelope = JSON.parse(await fs.readFile(path.join(out, "update.json"), "utf8"));
    const manifest = JSON.parse(Buffer.from(envelope.M, "base64url").toString());
    const sha256 = crypto.createHash("sha256").update(archive).digest("hex");
    assert.deepEqual(manifest, {
      t: "desktop-update",
      n: 10080,
      v: "1.80",
      file,
      sha256,
      size: archive.length,
    });
    assert.equal(file, `web-1.80-${sha256.slice(0, 12)}.zip`);

    const key = crypto.createPublicKey({ key: { kty: "EC", crv: "P-256", x, y }, format: "jwk" });
    const signature = Buffer.from(envelope.S, "base64url");
    assert.equal(signature.length, 64);
    const verify = (text) =>
      crypto.verify("sha256", Buffer.from(text), { key, dsaEncoding: "ieee-p1363" }, signature);
    assert.ok(verify(envelope.M));
    assert.ok(!verify(JSON.stringify(manifest)));

    const refused = spawnSync(tool, ["pack", path.join(dir, "out"), "1.80", "10080", keyFile, out]);
    assert.equal(refused.status, 1, "a tree without index.html at its root is refused");
  } finally {
    await fs.rm(dir, { recursive: true, force: true });
  }
});
