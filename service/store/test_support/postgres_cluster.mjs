// A throwaway PostgreSQL cluster for the tests: initdb into a fresh temporary
// folder, started on a free loopback port with its socket in that folder,
// trusted from loopback only, removed with everything in it when stopped.
//
//   import { startPostgres } from "./postgres_cluster.mjs";
//   const { url, stop } = await startPostgres();
//
// or around a command, with QV_TEST_POSTGRES_URL set for it:
//
//   node service/store/test_support/postgres_cluster.mjs run -- CMD ARGS…
//
// PostgreSQL refuses to run as root, so under root (this machine, CI) the
// server runs as the unprivileged user "nobody" and the folder is its.
import { spawn, spawnSync } from "node:child_process";
import { chownSync, existsSync, mkdtempSync, readdirSync, rmSync, readFileSync } from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const DATABASE = "qv";
const SUPERUSER = "postgres";

// The newest installed server's programs (Debian keeps each major version
// apart), else whatever initdb is on the PATH.
function serverBin() {
  const root = "/usr/lib/postgresql";
  const versions = existsSync(root)
    ? readdirSync(root)
        .filter((v) => existsSync(path.join(root, v, "bin/initdb")))
        .sort((a, b) => Number(b) - Number(a))
    : [];
  return versions.length ? path.join(root, versions[0], "bin") : "";
}

function tool(bin, name) {
  return bin ? path.join(bin, name) : name;
}

async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// Runs a server program, as "nobody" when we are root.
function runServerTool(program, args, folder) {
  const asRoot = process.getuid?.() === 0;
  const [command, commandArgs] = asRoot
    ? ["setpriv", ["--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", program, ...args]]
    : [program, args];
  const result = spawnSync(command, commandArgs, { cwd: folder, encoding: "utf8" });
  if (result.error) throw new Error(`${path.basename(program)} could not start: ${result.error.message}`);
  if (result.status !== 0) {
    throw new Error(`${path.basename(program)} failed (${result.status}):\n${result.stdout}${result.stderr}`);
  }
}

export async function startPostgres() {
  const bin = serverBin();
  const folder = mkdtempSync(path.join(os.tmpdir(), "qv-postgres-"));
  const data = path.join(folder, "data");
  const log = path.join(folder, "server.log");
  const removeFolder = () => rmSync(folder, { recursive: true, force: true });
  try {
    if (process.getuid?.() === 0) {
      const nobody = spawnSync("id", ["-u", "nobody"], { encoding: "utf8" });
      const group = spawnSync("getent", ["group", "nogroup"], { encoding: "utf8" });
      chownSync(folder, Number(nobody.stdout.trim()), Number(group.stdout.split(":")[2]));
    }
    runServerTool(
      tool(bin, "initdb"),
      ["-D", data, "-U", SUPERUSER, "--auth-local=trust", "--auth-host=trust", "--no-sync", "-E", "UTF8"],
      folder,
    );
    let port = 0;
    for (let attempt = 0; ; ++attempt) {
      port = await freePort();
      // A throwaway cluster needs no durability: no fsync keeps it quick.
      const options = [
        `-p ${port}`,
        "-c listen_addresses=127.0.0.1",
        `-c unix_socket_directories=${folder}`,
        "-c fsync=off",
        "-c full_page_writes=off",
        "-c max_connections=200",
      ].join(" ");
      try {
        runServerTool(
          tool(bin, "pg_ctl"),
          ["start", "-w", "-t", "60", "-D", data, "-l", log, "-o", options],
          folder,
        );
        break;
      } catch (error) {
        // Another program may have taken the port between the probe and the start.
        if (attempt >= 3)
          throw new Error(`${error.message}\n${existsSync(log) ? readFileSync(log, "utf8") : ""}`);
      }
    }
    const url = `postgresql://${SUPERUSER}@127.0.0.1:${port}/${DATABASE}`;
    const stop = () => {
      try {
        runServerTool(tool(bin, "pg_ctl"), ["stop", "-w", "-m", "immediate", "-D", data], folder);
      } finally {
        removeFolder();
      }
    };
    try {
      const created = spawnSync(
        tool(bin, "createdb"),
        ["-h", "127.0.0.1", "-p", String(port), "-U", SUPERUSER, DATABASE],
        {
          encoding: "utf8",
        },
      );
      if (created.status !== 0) throw new Error(`createdb failed:\n${created.stdout}${created.stderr}`);
    } catch (error) {
      stop();
      throw error;
    }
    return { url, stop };
  } catch (error) {
    removeFolder();
    throw error;
  }
}

// Starts a cluster, runs the command with QV_TEST_POSTGRES_URL, stops the
// cluster (also when the command fails or we are interrupted) and exits
// with the command's code.
async function runCommand(argv) {
  const dash = argv.indexOf("--");
  const command = dash >= 0 ? argv.slice(dash + 1) : [];
  if (!command.length) {
    console.error("Usage: node postgres_cluster.mjs run -- CMD ARGS…");
    process.exit(2);
  }
  const cluster = await startPostgres();
  let stopped = false;
  const stopOnce = () => {
    if (!stopped) {
      stopped = true;
      cluster.stop();
    }
  };
  const child = spawn(command[0], command.slice(1), {
    stdio: "inherit",
    env: { ...process.env, QV_TEST_POSTGRES_URL: cluster.url },
  });
  for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
    process.on(signal, () => child.kill(signal));
  }
  const code = await new Promise((resolve) => {
    child.on("error", (error) => {
      console.error(`${command[0]} could not start: ${error.message}`);
      resolve(127);
    });
    child.on("exit", (status, signal) => resolve(status ?? 128 + (os.constants.signals[signal] ?? 0)));
  });
  stopOnce();
  process.exit(code);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  if (process.argv[2] !== "run") {
    console.error("Usage: node postgres_cluster.mjs run -- CMD ARGS…");
    process.exit(2);
  }
  runCommand(process.argv.slice(3)).catch((error) => {
    console.error(error.message);
    process.exit(1);
  });
}
