// The browser build in a real Chromium: it starts, fills a phone's screen, takes taps, keys
// and the back gesture, pauses when hidden, keeps the saved game in localStorage in the same
// bytes as the desktop's file, and plays offline after one visit.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import {
  frames,
  gameState,
  launchBrowser,
  prefsBytesLookValid,
  screenshotCheck,
  startServer,
  waitReady,
} from "./support.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.GRIBBLET_SITE || path.join(root, "build-web/site");
const native = process.env.GRIBBLET_NATIVE || path.join(root, "build/app/gribblet");
const serverProgram = path.join(root, "build/tools/server/gribblet-server");
const SKY = [142, 214, 245];
const BLACK = [0, 0, 0];
const SAVE_KEY = "gribblet.save";

let server, browser, page; // the phone, then the offline visit
let pageErrors = [];
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "gribblet-web-test-"));
const served = path.join(scratch, "site");

// The native program on a save file: returns its state snapshot after one frame.
function runNative(saveBytes, extraArgs = []) {
  const dir = fs.mkdtempSync(path.join(scratch, "native-"));
  if (saveBytes) fs.writeFileSync(path.join(dir, "save.dat"), saveBytes);
  const stateFile = path.join(dir, "state.json");
  const run = spawnSync(native, ["--headless", "--frames", "1", "--data-dir", dir, "--state-out", stateFile, ...extraArgs], {
    encoding: "utf8",
  });
  const log = run.stdout + run.stderr;
  assert.equal(run.status, 0, `${native} failed: ${log}`);
  return { state: JSON.parse(fs.readFileSync(stateFile, "utf8")), save: fs.readFileSync(path.join(dir, "save.dat")), log, dir };
}

const storedBytes = async () => {
  const text = await page.evaluate((key) => localStorage.getItem(key), SAVE_KEY);
  return text === null ? null : Buffer.from(text, "base64");
};

before(async () => {
  for (const f of ["index.html", "game.js", "game.wasm", "game.data", "sw.js", "manifest.webmanifest", "icon-192.png", "icon-512.png"]) {
    assert.ok(fs.existsSync(path.join(site, f)), `${f} missing from ${site}: run scripts/build-web.sh`);
  }
  assert.ok(fs.existsSync(native), `${native} missing: build the native program first`);
  // A copy, so that a test can change the files as a new version would.
  fs.cpSync(site, served, { recursive: true });
  server = await startServer(served, serverProgram);
});

after(async () => {
  if (server) await server.stop();
  fs.rmSync(scratch, { recursive: true, force: true });
});

async function openBrowser(options) {
  browser = await launchBrowser(options);
  page = browser.context.pages()[0] || (await browser.context.newPage());
  pageErrors = [];
  page.on("pageerror", (e) => pageErrors.push(e.message));
}

async function closeBrowser() {
  if (browser) await browser.close();
  browser = page = undefined;
  assert.deepEqual(pageErrors, [], "no script errors in the page");
}

describe("on a phone", () => {
  before(() => openBrowser({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }));
  after(closeBrowser);

  test("the page starts and fills a phone's screen at its pixel density with the game", async () => {
    await page.goto(server.url);
    await waitReady(page);
    assert.equal(await page.isHidden("#status"), true, "the loading text is gone once the game shows");
    const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    assert.deepEqual(canvas, [720, 1480], "backing size is CSS size × devicePixelRatio");
    const state = await gameState(page);
    assert.equal(state.scene, "Scene1", "the launch went on to the level scene");
    assert.deepEqual(state.screenSize, [720, 1480]);
    assert.deepEqual(state.viewport, [0, 0, 720, 1480], "a screen taller than 9:16 is used whole");
    const shot = await screenshotCheck(page, [
      { x0: 0, y0: 0, x1: 720, y1: 1480, colour: SKY },
      { x0: 0, y0: 0, x1: 720, y1: 1480, colour: BLACK },
    ]);
    assert.deepEqual([shot.width, shot.height], [720, 1480]);
    const total = 720 * 1480;
    assert.ok(shot.counts[0] > total * 0.005, "the scene draws over the sky");
    assert.ok(shot.counts[0] < total, "and the sky shows through somewhere");
    assert.ok(shot.counts[1] > total * 0.9, "no black bars on a tall screen");
  });

  test("a tap on the canvas reaches the game in game pixels", async () => {
    const before = (await gameState(page)).input.pointerDowns;
    await page.touchscreen.tap(90, 185);
    await frames(page);
    const { input } = await gameState(page);
    assert.equal(input.pointerDowns, before + 1);
    assert.deepEqual(input.lastDown, [180, 370]);
  });

  test("the launch saved the game to localStorage, and a reload reads the same bytes", async () => {
    const first = await storedBytes();
    assert.ok(first, `${SAVE_KEY} exists after the launch`);
    assert.ok(prefsBytesLookValid(first), "the stored bytes are a whole, checksummed store");
    // The play-time counter runs with the clock and is not saved: leave it out of the comparison.
    const withoutClock = (prefs) => Object.fromEntries(Object.entries(prefs).filter(([key]) => key !== "userTimePlayed"));
    const launchPrefs = withoutClock((await gameState(page)).prefs);
    assert.ok("currentLevelNumber" in launchPrefs, JSON.stringify(launchPrefs));
    await page.reload();
    await waitReady(page);
    assert.deepEqual(await storedBytes(), first, "nothing changed, so nothing in the bytes changed");
    assert.deepEqual(withoutClock((await gameState(page)).prefs), launchPrefs);
  });

  test("the browser and the desktop read each other's saved game", async () => {
    // The desktop program writes coins the launch never writes itself...
    const desktop = runNative(null, ["--pref", "coins=i:77", "--pref", "playerName=s:Gribb"]);
    assert.equal(desktop.state.coins, 77);
    await page.evaluate(([key, text]) => localStorage.setItem(key, text), [SAVE_KEY, desktop.save.toString("base64")]);
    // ...the browser game reads them through its store...
    await page.reload();
    await waitReady(page);
    const web = await gameState(page);
    assert.equal(web.coins, 77, "the game read the coins from the desktop's bytes");
    assert.deepEqual(web.prefs.playerName, { type: "s", value: "Gribb" });
    // ...and what the browser then saved, the desktop reads back whole: its own save of what
    // it read is the very same bytes.
    const webBytes = await storedBytes();
    const back = runNative(webBytes);
    // The saved game itself; the services' own stores start empty there, as on any new machine.
    assert.doesNotMatch(back.log, /save\.dat (cannot be read|does not exist)/);
    assert.deepEqual(back.state.prefs.coins, { type: "i", value: 77 });
    assert.deepEqual(back.save, webBytes);
  });

  test("the back gesture is Escape and the page stays", async () => {
    const url = page.url();
    const before = (await gameState(page)).input.escapes;
    await page.goBack();
    await frames(page);
    await page.goBack();
    await frames(page);
    assert.equal(page.url(), url);
    assert.equal((await gameState(page)).input.escapes, before + 2, "each back press is one Escape");
    await page.keyboard.press("Escape");
    await frames(page);
    assert.equal((await gameState(page)).input.escapes, before + 3, "the Escape key too");
  });

  test("a hidden page pauses the game and its audio; coming back resumes both", async () => {
    await page.evaluate(async () => {
      window.testAudio = new AudioContext();
      await window.testAudio.resume();
    });
    const setHidden = (hidden) =>
      page.evaluate((h) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    const audioState = () => page.evaluate(() => window.testAudio.state);

    await setHidden(true);
    await frames(page);
    const hidden = await gameState(page);
    assert.equal(hidden.applicationPaused, true);
    await page.waitForFunction(() => window.testAudio.state === "suspended", null, { timeout: 5000 });
    await frames(page, 5);
    assert.equal((await gameState(page)).frame, hidden.frame, "no frames run while hidden");

    await setHidden(false);
    await frames(page, 5);
    const shown = await gameState(page);
    assert.equal(shown.applicationPaused, false);
    assert.ok(shown.frame > hidden.frame, "frames run again");
    await page.waitForFunction(() => window.testAudio.state === "running", null, { timeout: 5000 });
    assert.equal(await audioState(), "running");
  });

  test("a wide window gets bars, and the mouse maps into the game area", async () => {
    await page.setViewportSize({ width: 960, height: 540 });
    await frames(page);
    const state = await gameState(page);
    // 1080 high at 9:16 is 607.5 wide, rounded to 608, centred in 1920.
    assert.deepEqual(state.viewport, [656, 0, 608, 1080]);
    assert.deepEqual(state.screenSize, [608, 1080]);
    const shot = await screenshotCheck(page, [
      { x0: 0, y0: 0, x1: 656, y1: 1080, colour: BLACK },
      { x0: 656, y0: 0, x1: 1264, y1: 1080, colour: BLACK },
      { x0: 1264, y0: 0, x1: 1920, y1: 1080, colour: BLACK },
    ]);
    assert.deepEqual([shot.width, shot.height], [1920, 1080]);
    assert.equal(shot.counts[0], 0, "a black bar on the left");
    assert.equal(shot.counts[2], 0, "a black bar on the right");
    assert.ok(shot.counts[1] > 608 * 1080 * 0.9, "the game between them");

    const downs = state.input.pointerDowns;
    await page.mouse.click(100, 270); // on the left bar
    await frames(page);
    assert.equal((await gameState(page)).input.pointerDowns, downs, "a click on a bar is no press");
    await page.mouse.click(480, 270);
    await frames(page);
    const { input } = await gameState(page);
    assert.equal(input.pointerDowns, downs + 1);
    assert.deepEqual(input.lastDown, [304, 540]);
    await page.setViewportSize({ width: 360, height: 740 });
  });

  test("an unreadable saved game is kept aside and the game starts fresh", async () => {
    const lines = [];
    const listen = (message) => lines.push(message.text());
    page.on("console", listen);
    await page.evaluate((key) => {
      localStorage.removeItem(key + ".broken-1");
      localStorage.setItem(key, "R1JJQlBSRUYBAAAA"); // the header's first bytes, cut short
    }, SAVE_KEY);
    await page.reload();
    await waitReady(page);
    page.off("console", listen);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key + ".broken-1"), SAVE_KEY), "R1JJQlBSRUYBAAAA");
    assert.ok(lines.some((l) => l.includes(`localStorage ${SAVE_KEY} is unreadable`)), lines.join("\n"));
    const state = await gameState(page);
    assert.equal(state.coins, 0, "a fresh start");
    assert.ok(prefsBytesLookValid(await storedBytes()), "the next save wrote a whole store again");
  });
});

// The drawing check scene: the same frame as the desktop's and the headless one, within a
// tolerance (another GL, and the particle burst is over by the time we look).
describe("drawing", () => {
  before(() => openBrowser({ viewport: { width: 540, height: 960 } }));
  after(closeBrowser);

  test("the check scene draws like the desktop's reference picture", async () => {
    await page.goto(server.url + "?scene=RenderCheck");
    await waitReady(page);
    await frames(page);
    const png = await page.screenshot({ type: "png" });
    const reference = fs.readFileSync(path.join(root, "tests/app/reference/render-check.png"));
    const result = await page.evaluate(
      async ({ shot, expected }) => {
        const decode = async (b64) => {
          const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + b64)).blob());
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const g = canvas.getContext("2d");
          g.drawImage(bitmap, 0, 0);
          return { w: bitmap.width, h: bitmap.height, data: g.getImageData(0, 0, bitmap.width, bitmap.height).data };
        };
        const a = await decode(shot), b = await decode(expected);
        if (a.w !== b.w || a.h !== b.h) return { size: [a.w, a.h], share: 1 };
        let off = 0;
        for (let i = 0; i < a.data.length; i += 4) {
          for (let c = 0; c < 3; ++c) {
            if (Math.abs(a.data[i + c] - b.data[i + c]) > 24) {
              ++off;
              break;
            }
          }
        }
        return { size: [a.w, a.h], share: off / (a.w * a.h) };
      },
      { shot: png.toString("base64"), expected: reference.toString("base64") },
    );
    assert.deepEqual(result.size, [540, 960]);
    assert.ok(result.share < 0.05, `share of differing pixels ${result.share}`);
    assert.equal((await gameState(page)).scene, "RenderCheck");
  });
});

// A second browser at the default pixel density: with the density emulated, Chromium holds
// service worker updates back for a minute.
describe("offline", () => {
  before(async () => {
    await openBrowser({ viewport: { width: 360, height: 740 } });
    await page.goto(server.url);
    await waitReady(page);
  });
  after(closeBrowser);

  // Waits (in the page) until the worker's caches are exactly `names`; returns what they are.
  const cachesBecome = (names) =>
    page.evaluate(async (wanted) => {
      for (let i = 0; i < 100; ++i) {
        const keys = await caches.keys();
        if (JSON.stringify(keys) === JSON.stringify(wanted)) break;
        await new Promise((r) => setTimeout(r, 100));
      }
      return caches.keys();
    }, names);

  test("the service worker caches this version, and a new version replaces it", async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
    const worker = path.join(served, "sw.js");
    const text = fs.readFileSync(worker, "utf8");
    const version = /const VERSION = "([^"]+)"/.exec(text)[1];
    assert.deepEqual(await cachesBecome([`gribblet-${version}`]), [`gribblet-${version}`]);

    const next = `gribblet-next-${version}`;
    fs.writeFileSync(worker, text.replace(version, "next-" + version));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    assert.deepEqual(await cachesBecome([next]), [next], "the new version's cache, and the old one gone");
    const cached = await page.evaluate(
      (name) => caches.open(name).then((c) => c.keys()).then((requests) => requests.map((r) => new URL(r.url).pathname)),
      next,
    );
    assert.deepEqual(cached.sort(), ["/", "/game.data", "/game.js", "/game.wasm", "/icon-192.png", "/icon-512.png", "/index.html", "/manifest.webmanifest"]);
  });

  test("after one visit the game starts with no server at all", async () => {
    const saved = await storedBytes();
    assert.ok(prefsBytesLookValid(saved));
    await server.stop();
    await page.reload();
    await waitReady(page);
    assert.equal((await gameState(page)).scene, "Scene1");
    assert.deepEqual(await storedBytes(), saved, "and the saved game is still there");
  });
});
