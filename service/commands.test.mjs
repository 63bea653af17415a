// The command line of quorvane-service as a user meets it: help, one-line
// refusals of a wrong command line, the account commands against a real
// store (a rotated key replaces the old one at once), and serve over TLS.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs/promises";
import https from "node:https";
import path from "node:path";
import { test } from "node:test";
import { SERVICE, account, call, startService, tempDir } from "./test_support/service_process.mjs";

const run = (...args) => spawnSync(SERVICE, args, { encoding: "utf8" });

test("help and a wrong command line: each refusal is one line and exit code 2", async () => {
  for (const command of ["serve", "account", "migrate"]) {
    const help = run(command, "--help");
    assert.equal(help.status, 0, command);
    assert.match(help.stdout, new RegExp(`^Usage: quorvane-service ${command}`), command);
  }
  assert.equal(run("--help").status, 0);
  const data = await tempDir();
  const cases = [
    [["serve", "--bogus"], "quorvane-service serve: Unknown option --bogus."],
    [["serve", "--listen", "localhost"], "quorvane-service serve: --listen takes an address and port"],
    [
      ["serve", "--tls-cert", "c.pem", "--data", data],
      "quorvane-service serve: --tls-cert and --tls-key go together.",
    ],
    [
      ["serve", "--allow-origin", "file:///x", "--data", data],
      "quorvane-service serve: --allow-origin takes",
    ],
    [
      ["serve", "--account-rate", "-1", "--data", data],
      "quorvane-service serve: --account-rate must be a number above 0.",
    ],
    [["account", "create", "--data", data], "quorvane-service account: --name is needed"],
    [["account", "disable", "--data", data], "quorvane-service account: One argument is needed."],
    [["account", "rename", "x"], "quorvane-service account: Unknown account command rename."],
    [["migrate", "--data"], "quorvane-service migrate: --data needs a value."],
    [["nothing"], "quorvane-service: unknown command nothing"],
  ];
  for (const [args, start] of cases) {
    const result = run(...args);
    assert.equal(result.status, 2, args.join(" "));
    assert.ok(result.stderr.startsWith(start), `${args.join(" ")}: ${result.stderr}`);
    assert.equal(result.stderr.trimEnd().split("\n").length, 1, args.join(" "));
  }
  const taken = run("account", "disable", "no-such-id", "--data", data);
  assert.equal(taken.status, 1);
  assert.equal(taken.stderr, "quorvane-service: there is no account no-such-id.\n");
});

test("account commands: create, list, rotate and disable act on the running service at once", async () => {
  const data = await tempDir();
  assert.match(
    execFileSync(SERVICE, ["migrate", "--data", data], { encoding: "utf8" }),
    /^Applied \d+ migrations?\.\n$/,
  );
  assert.equal(
    execFileSync(SERVICE, ["migrate", "--data", data], { encoding: "utf8" }),
    "The store is up to date.\n",
  );
  const printed = execFileSync(SERVICE, ["account", "create", "--name", "Acme Painting", "--data", data], {
    encoding: "utf8",
  });
  const [, company, key] = printed.match(/^Company id: +(\S+)\nAccount key: +([\w-]{43})\n/);
  const listed = account(data, undefined, "list");
  assert.deepEqual(
    listed.map((a) => [a.company, a.name, a.disabled]),
    [[company, "Acme Painting", false]],
  );
  assert.ok(!(await fs.readFile(path.join(data, "service.db"))).includes(key), "the key is not in the store");

  const service = await startService({ data });
  try {
    const check = (k) => call(service.base, "/api/account/check", { device: "laptop", key: k });
    assert.equal((await check(key)).status, 200);
    const rotated = account(data, undefined, "rotate", company);
    assert.equal(rotated.company, company);
    assert.notEqual(rotated.key, key);
    assert.equal((await check(key)).status, 401);
    assert.equal((await check(rotated.key)).status, 200);
    assert.deepEqual(
      account(data, undefined, "devices", company).map((d) => d.device),
      ["laptop"],
    );
    account(data, undefined, "disable", company);
    assert.equal((await check(rotated.key)).status, 403);
    assert.equal(account(data, undefined, "list")[0].disabled, true);
  } finally {
    await service.stop();
  }
});

test("serve over TLS with a certificate and key", async () => {
  const data = await tempDir();
  const cert = path.join(data, "cert.pem");
  const key = path.join(data, "key.pem");
  execFileSync(
    "openssl",
    [
      "req",
      "-x509",
      "-newkey",
      "ec",
      "-pkeyopt",
      "ec_paramgen_curve:P-256",
      "-nodes",
      "-days",
      "1",
      "-subj",
      "/CN=127.0.0.1",
      "-addext",
      "subjectAltName=IP:127.0.0.1",
      "-keyout",
      key,
      "-out",
      cert,
    ],
    { stdio: "ignore" },
  );
  const acme = account(data, undefined, "create", "--name", "Acme");
  const service = await startService({ data, args: ["--tls-cert", cert, "--tls-key", key] });
  try {
    assert.match(service.base, /^https:\/\/127\.0\.0\.1:\d+$/);
    const ca = await fs.readFile(cert);
    const answer = await new Promise((resolve, reject) => {
      const body = JSON.stringify({ device: "d1", key: acme.key });
      const req = https.request(
        `${service.base}/api/account/check`,
        { method: "POST", ca, headers: { "Content-Type": "application/json" } },
        (res) => {
          let text = "";
          res.on("data", (d) => (text += d));
          res.on("end", () => resolve({ status: res.statusCode, json: JSON.parse(text) }));
        },
      );
      req.on("error", reject);
      req.end(body);
    });
    assert.deepEqual(answer, { status: 200, json: { company: acme.company, name: "Acme" } });
    // Plain HTTP on the TLS port gets no answer.
    await assert.rejects(fetch(service.base.replace("https", "http") + "/healthz"));
  } finally {
    await service.stop();
  }
  const broken = spawnSync(
    SERVICE,
    ["serve", "--listen", "127.0.0.1:0", "--data", data, "--tls-cert", key, "--tls-key", key],
    {
      encoding: "utf8",
    },
  );
  assert.equal(broken.status, 1);
  assert.match(broken.stderr, /^quorvane-service serve: The TLS certificate .* cannot be read\.\n$/);
});
