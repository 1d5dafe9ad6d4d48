// Serves the built site on this machine and opens it in Debian's chromium through playwright-core,
// as a phone would: a 360 x 640 portrait viewport at three device pixels a point (1080 x 1920, the
// game's own screen), touch, and the game's options in the page's query.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { after, before } from "node:test";

const required = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the browser tests through ctest (tests/web/WebTests.cmake)`);
  return value;
};

export const siteDir = () => required("MINO_SITE");

// No site because this machine cannot build one: the test says it skips (./test installs emscripten).
const onPath = (name) => (process.env.PATH || "").split(path.delimiter).some((dir) => fs.existsSync(path.join(dir, name)));
if (!fs.existsSync(path.join(siteDir(), "index.html")) && !onPath("emcc")) {
  console.log("SKIPPED: no web build without emscripten: tools/ensure-packages installs it");
  process.exit(0);
}
export const desktopProgram = () => required("MINO_DESKTOP");
export const workDir = () => {
  const dir = required("MINO_WORK");
  fs.mkdirSync(dir, { recursive: true });
  return dir;
};

const { chromium } = createRequire(path.join(required("MINO_WEB_MODULES"), "node_modules") + "/")("playwright-core");

export const screen = { width: 1080, height: 1920 };

// The browser draws through WebGL and the desktop's screenshot through SDL's software renderer, from
// the same text pictures: edges of scaled and rotated pictures land a shade apart. The title's moving
// background pieces alone change 1.2 to 1.7 % of the pixels between its frames 1 and 240, and the
// nearest other screen (the loading screen against the title) differs in 26 %: 5 % tells the right
// screen, drawn right, from any other, with room for both.
export const sameScreenBound = 0.05;
const viewport = { width: 360, height: 640 };
const scale = 3;

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// A static host that sends a file's precompressed twin where the browser accepts it, as the site's
// notes ask of a real host; `bytesSent` counts what went over the wire. With `offline` set, every
// request is cut off unanswered, as with no network.
export async function serveSite(dir) {
  const server = http.createServer((request, response) => {
    if (server.offline) {
      request.socket.destroy();
      return;
    }
    const url = new URL(request.url, "http://host");
    let name = decodeURIComponent(url.pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(server.dir, name);
    if (!file.startsWith(path.resolve(server.dir)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const accepts = request.headers["accept-encoding"] || "";
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" };
    let body = file;
    for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (accepts.includes(encoding) && fs.existsSync(file + suffix)) {
        headers["Content-Encoding"] = encoding;
        body = file + suffix;
        break;
      }
    }
    const data = fs.readFileSync(body);
    server.bytesSent += data.length;
    response.writeHead(200, headers).end(data);
  });
  server.bytesSent = 0;
  server.offline = false;
  server.dir = dir;  // another build may be put in its place
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  server.url = `http://127.0.0.1:${server.address().port}/`;
  server.stop = () => new Promise((done) => { server.closeAllConnections(); server.close(done); });
  return server;
}

function chromiumOnPath() {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no chromium on PATH: sudo apt-get install -y chromium");
}

function launchOptions() {
  // WebGL through SwiftShader on the CPU: without --disable-gpu the headless browser hangs or crashes at
  // the first WebGL context on a machine with no GPU.
  const args = ["--enable-unsafe-swiftshader", "--disable-gpu"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return { executablePath: chromiumOnPath(), headless: true, args };
}
const phone = { viewport, deviceScaleFactor: scale, hasTouch: true, isMobile: true };

export async function openBrowser() {
  const browser = await chromium.launch(launchOptions());
  // A profile of its own for each test, so saves and the offline copy start empty.
  browser.phone = () => browser.newContext(phone);
  return browser;
}

// A phone whose browser keeps its profile on disk, in a new folder: only such a profile's storage
// holds to a quota set for it (quotaSize). Closing the context closes its browser.
export async function openPhoneOnDisk(name) {
  const dir = fs.mkdtempSync(path.join(workDir(), name + "-"));
  const context = await chromium.launchPersistentContext(dir, { ...launchOptions(), ...phone });
  context.quotaSize = async (page, bytes) => {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Storage.overrideQuotaForOrigin", { origin: new URL(page.url()).origin, quotaSize: bytes });
  };
  return context;
}

// Opens the game and waits for its first frame; `options` become the program's options.
export async function openGame(context, url, options = {}, { wait = true } = {}) {
  const page = await context.newPage();
  page.on("crash", () => page.lines.push("the page crashed"));
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  page.on("pageerror", (e) => page.lines.push(String(e)));
  const query = new URLSearchParams(options).toString();
  await page.goto(url + (query ? "?" + query : ""));
  if (wait) await waitForFrames(page, 1);
  return page;
}

export async function waitForFrames(page, count, timeout = 20000) {
  try {
    await page.waitForFunction((n) => window.Module && Module.frames && Module.frames.count >= n, count, { timeout });
  } catch (e) {
    throw new Error(`the game drew fewer than ${count} frames in ${timeout} ms; the page said:\n${page.lines.join("\n")}`);
  }
}

// Lets `ms` pass, and at least as many frames as half the game's rate would draw in it: on a busy
// machine the wait grows rather than the game falling behind the test.
export async function settle(page, ms) {
  const start = await page.evaluate(() => Module.frames.count);
  await page.waitForTimeout(ms);
  await waitForFrames(page, start + Math.ceil(ms / 1000 * 30), 20000 + 3 * ms);
}

// The screen as it is now: the game's loop is held while the picture is taken, which takes longer
// than a frame here, so that the picture is one frame.
export async function shot(page) {
  await page.evaluate(() => Module.pauseMainLoop());
  try {
    return await page.screenshot({ type: "png" });
  } finally {
    await page.evaluate(() => Module.resumeMainLoop());
  }
}

// The game's first frames, held: the loop is stopped as soon as the first frame is drawn.
export async function firstFrameShot(page) {
  await page.waitForFunction(() => window.Module && Module.frames && Module.frames.count >= 1 && (Module.pauseMainLoop(), true),
    null, { polling: "raf", timeout: 20000 });
  try {
    return await page.screenshot({ type: "png" });
  } finally {
    await page.evaluate(() => Module.resumeMainLoop());
  }
}

// The desktop program's picture of the same screen, drawn offscreen at 1080 x 1920. With
// `savesFail`, its save folder is one it may not write (as nobody, when run as root).
export function desktopShot(name, args, { savesFail = false } = {}) {
  const dir = fs.mkdtempSync(path.join(workDir(), name + "-"));
  const file = path.join(dir, "shot.png"), save = path.join(dir, "save");
  const run = { stdio: "pipe" };
  if (savesFail) {
    fs.mkdirSync(save, { mode: 0o555 });
    fs.chmodSync(dir, 0o777);
    if (process.getuid && process.getuid() === 0) Object.assign(run, { uid: 65534, gid: 65534 });
  }
  execFileSync(desktopProgram(), ["--save-dir", save, "--screenshot", file, ...args], run);
  return fs.readFileSync(file);
}

// Compares two pictures of one size pixel by pixel in a blank page: the share of pixels where any
// channel differs by more than `tolerance` (of 255). Optional `region` {x, y, width, height}.
export async function differingShare(context, a, b, { tolerance = 26, region } = {}) {
  const page = await context.newPage();
  const result = await page.evaluate(async ([a, b, tolerance, region]) => {
    const load = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + base64)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      return g;
    };
    const [ga, gb] = [await load(a), await load(b)];
    if (ga.canvas.width !== gb.canvas.width || ga.canvas.height !== gb.canvas.height)
      return { error: `sizes differ: ${ga.canvas.width}x${ga.canvas.height} and ${gb.canvas.width}x${gb.canvas.height}` };
    const r = region || { x: 0, y: 0, width: ga.canvas.width, height: ga.canvas.height };
    const pa = ga.getImageData(r.x, r.y, r.width, r.height).data;
    const pb = gb.getImageData(r.x, r.y, r.width, r.height).data;
    let differing = 0;
    for (let i = 0; i < pa.length; i += 4) {
      if (Math.abs(pa[i] - pb[i]) > tolerance || Math.abs(pa[i + 1] - pb[i + 1]) > tolerance ||
          Math.abs(pa[i + 2] - pb[i + 2]) > tolerance) ++differing;
    }
    return { share: differing / (r.width * r.height) };
  }, [a.toString("base64"), b.toString("base64"), tolerance, region]);
  await page.close();
  if (result.error) throw new Error(result.error);
  return result.share;
}

// Fails unless `web` shows the screen `desktop` does, within the bound.
export async function assertSameScreen(context, web, desktop, name) {
  const share = await differingShare(context, web, desktop);
  if (share > sameScreenBound)
    throw new Error(`${name}: ${(share * 100).toFixed(2)} % of the pixels differ (bound ${sameScreenBound * 100} %): ` +
      `${savePng(name + "-web", web)} against ${savePng(name + "-desktop", desktop)}`);
  console.log(`${name}: ${(share * 100).toFixed(2)} % of the pixels differ from the desktop's (bound ${sameScreenBound * 100} %)`);
  return share;
}

// Where a point of the game's 1080 x 1920 screen is on the page: the screen is letterboxed into the
// canvas, which fills the viewport.
async function screenToPage(page) {
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const s = Math.min(box.width / screen.width, box.height / screen.height);
  const left = box.x + (box.width - screen.width * s) / 2, top = box.y + (box.height - screen.height * s) / 2;
  return (x, y) => ({ x: left + x * s, y: top + y * s });
}

// A point of the game's screen on the page.
export const pagePoint = async (page, point) => (await screenToPage(page))(point.x, point.y);

// One finger, as the phone sends it: down, moves, up, through the browser's own touch events.
export async function touch(page) {
  const cdp = await page.context().newCDPSession(page);
  const at = await screenToPage(page);
  const send = (type, point) => cdp.send("Input.dispatchTouchEvent",
    { type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [] });
  return {
    down: (x, y) => send("touchStart", at(x, y)),
    move: (x, y) => send("touchMove", at(x, y)),
    up: () => send("touchEnd"),
    tap: async (x, y) => {
      await send("touchStart", at(x, y));
      await page.waitForTimeout(80);
      await send("touchEnd");
    },
  };
}

export function savePng(name, data) {
  const file = path.join(workDir(), name + ".png");
  fs.writeFileSync(file, data);
  return file;
}

// The first tutorial panel, which a fresh profile is offered a few seconds in: its confirm button
// (알겠어요!) is the part looked for, against the desktop's own picture of the panel.
export const tutorialButton = { x: 333, y: 1150, width: 414, height: 117 };
let tutorialPicture;
const tutorialShot = () => (tutorialPicture ??= desktopShot("tutorial", ["--seed", "7", "--screen", "tutorial", "--frames", "120"]));

export async function tutorialPanelShown(context, page) {
  return (await differingShare(context, await shot(page), tutorialShot(), { region: tutorialButton })) < 0.05;
}

// Waits for the panel, presses its button, and waits for it to go.
export async function confirmTutorial(context, page, timeout = 20000) {
  const until = Date.now() + timeout;
  while (!(await tutorialPanelShown(context, page))) {
    if (Date.now() > until) throw new Error(`no tutorial panel within ${timeout} ms: ${savePng("no-tutorial", await shot(page))}`);
    await page.waitForTimeout(250);
  }
  await (await touch(page)).tap(540, 1208);
  while (await tutorialPanelShown(context, page)) {
    if (Date.now() > until) throw new Error(`the tutorial panel stayed after its button was pressed: ${savePng("tutorial-stays", await shot(page))}`);
    await page.waitForTimeout(250);
  }
}

// The built site served and a browser opened before a test file's tests, both closed after them:
// `site.server` and `site.browser`.
export function useSite() {
  const site = {};
  before(async () => {
    site.server = await serveSite(siteDir());
    site.browser = await openBrowser();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.stop();
  });
  return site;
}
