// What the browser tests stand on: a static server on 127.0.0.1, Chromium, and small
// readers of the page's picture and of the game's state.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

// Serves `dir` on a free port of 127.0.0.1 with the project's gribblet-server when it is built
// (`server` is its path), else Python's; resolves once the server has said where it listens.
export function startServer(dir, server) {
  const showLog = Boolean(process.env.GRIBBLET_SERVER_LOG); // one line per request
  const [command, args] =
    server && fs.existsSync(server)
      ? [server, ["--root", dir, "--bind", "127.0.0.1", "--port", "0", ...(showLog ? [] : ["--quiet"])]]
      : ["python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", dir, "0"]];
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"] });
    let said = "";
    const timer = setTimeout(() => reject(new Error(`${command} said nothing: ${said}`)), 10000);
    child.on("error", reject);
    child.on("exit", (code) => reject(new Error(`${command} exited (${code}): ${said}`)));
    child.stderr.on("data", (d) => showLog && process.stderr.write(d));
    child.stdout.on("data", (chunk) => {
      said += chunk;
      const port = /127\.0\.0\.1:(\d+)|port (\d+)/.exec(said);
      if (!port) return;
      clearTimeout(timer);
      resolve({
        url: `http://127.0.0.1:${port[1] || port[2]}/`,
        stop: () =>
          new Promise((done) => {
            if (child.exitCode !== null || child.signalCode !== null) return done();
            child.removeAllListeners("exit");
            child.on("exit", () => done());
            child.kill("SIGTERM");
          }),
      });
    });
  });
}

export async function launchBrowser(options = {}) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "gribblet-chromium-"));
  const asRoot = typeof process.getuid === "function" && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: "/usr/bin/chromium",
    headless: true,
    chromiumSandbox: !asRoot, // the sandbox cannot start as root
    args: [
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--autoplay-policy=no-user-gesture-required",
    ],
    ...options,
  });
  return {
    context,
    close: async () => {
      await context.close();
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

export async function waitReady(page) {
  await page.waitForFunction(() => window.gribbletReady === true, null, { timeout: 20000 });
}

// The game's own view of itself (the snapshot the headless runner writes, and the input it saw).
export async function gameState(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._GribbletStateJson())));
}

// Lets the page run `count` animation frames, so that input pushed now has been played.
export async function frames(page, count = 3) {
  await page.evaluate(
    (n) =>
      new Promise((resolve) => {
        let seen = 0;
        const next = () => (++seen >= n ? resolve() : requestAnimationFrame(next));
        requestAnimationFrame(next);
      }),
    count,
  );
}

// Takes a screenshot and, for each region, counts the pixels that are not `colour`
// (each channel within `tolerance`). The browser decodes its own PNG.
export async function screenshotCheck(page, regions, tolerance = 4) {
  const png = await page.screenshot({ type: "png" });
  return page.evaluate(
    async ({ base64, regions, tolerance }) => {
      const blob = await (await fetch("data:image/png;base64," + base64)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const counts = regions.map(({ x0, y0, x1, y1, colour }) => {
        let off = 0;
        for (let y = y0; y < y1; ++y) {
          for (let x = x0; x < x1; ++x) {
            const i = (y * bitmap.width + x) * 4;
            for (let c = 0; c < 3; ++c) {
              if (Math.abs(data[i + c] - colour[c]) > tolerance) {
                ++off;
                break;
              }
            }
          }
        }
        return off;
      });
      return { width: bitmap.width, height: bitmap.height, counts };
    },
    { base64: png.toString("base64"), regions, tolerance },
  );
}

// The saved bytes' own check: CRC-32 (zlib's) over everything before the last four bytes.
export function prefsBytesLookValid(bytes) {
  if (bytes.length < 24 || bytes.subarray(0, 8).toString("latin1") !== "GRIBPREF") return false;
  let crc = 0xffffffff;
  for (const b of bytes.subarray(0, bytes.length - 4)) {
    crc ^= b;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return ((crc ^ 0xffffffff) >>> 0) === bytes.readUInt32LE(bytes.length - 4);
}
