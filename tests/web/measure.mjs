// Measures the web build against its four goals and prints each as a ratio of its goal:
// the whole download compressed (by part), the first frame after the page starts loading, a busy
// battle frame (a card dragged and played, its fragments flying), and the memory the page holds.
// Fails only when the download is over its goal; times depend on the machine and are printed.
// With --beside FILE.png it also writes the web build's title screen beside the desktop's.
//   node tests/web/measure.mjs [--beside FILE.png]   (MINO_SITE, MINO_DESKTOP, MINO_WORK and
//   MINO_WEB_MODULES as for the tests)
import fs from "node:fs";
import path from "node:path";
import { confirmTutorial, desktopShot, openBrowser, openGame, serveSite, settle, shot, siteDir, touch, waitForFrames } from "./SiteDriver.mjs";

const MB = 1024 * 1024;
const goals = { download: 5 * MB, firstFrame: 2000, busyFrame: 4, memory: 128 * MB };
const line = (what, value, goal, unit, scale = 1) =>
  console.log(`${what.padEnd(34)} ${(value / scale).toFixed(2).padStart(9)} ${unit.padEnd(3)} of ${(goal / scale).toFixed(0).padStart(4)} ${unit.padEnd(3)} = ${(value / goal).toFixed(2)}`);

function downloadByPart(dir) {
  const parts = [];
  for (const name of fs.readdirSync(dir).sort()) {
    if (name.endsWith(".gz") || name.endsWith(".br")) continue;
    const file = path.join(dir, name);
    const twin = fs.existsSync(file + ".br") ? file + ".br" : file;
    parts.push({ name, raw: fs.statSync(file).size, sent: fs.statSync(twin).size });
  }
  return parts;
}

// Both pictures side by side at the size they are drawn, the web's on the left.
async function writeBeside(context, file, web, desktop) {
  const page = await context.newPage();
  const png = await page.evaluate(async ([a, b]) => {
    const load = async (data) => createImageBitmap(await (await fetch("data:image/png;base64," + data)).blob());
    const [left, right] = [await load(a), await load(b)];
    const gap = 40;
    const canvas = new OffscreenCanvas(left.width + gap + right.width, Math.max(left.height, right.height));
    const g = canvas.getContext("2d");
    g.fillStyle = "#000";
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.drawImage(left, 0, 0);
    g.drawImage(right, left.width + gap, 0);
    const bytes = new Uint8Array(await (await canvas.convertToBlob({ type: "image/png" })).arrayBuffer());
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, [web.toString("base64"), desktop.toString("base64")]);
  fs.writeFileSync(file, Buffer.from(png, "base64"));
  await page.close();
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
};

async function frameDurations(page, from) {
  return page.evaluate((from) => {
    const f = Module.frames, n = f.durations.length, out = [];
    for (let i = Math.max(from, f.count - n); i < f.count; ++i) out.push(f.durations[i % n]);
    return out;
  }, from);
}

const parts = downloadByPart(siteDir());
console.log("download by part (brotli where it is smaller):");
for (const p of parts) console.log(`  ${p.name.padEnd(22)} ${String(p.raw).padStart(9)} bytes, ${String(p.sent).padStart(9)} sent`);
const download = parts.reduce((sum, p) => sum + p.sent, 0);

const server = await serveSite(siteDir());
const browser = await openBrowser();
try {
  let context = await browser.phone();
  let page = await openGame(context, server.url, { seed: 7 });
  const firstFrame = await page.evaluate(() => Module.frames.first);
  const sent = server.bytesSent;
  const beside = process.argv.indexOf("--beside");
  if (beside > 0) {
    // The title as a returning player sees it: the first tutorial panel confirmed, the page loaded again.
    await confirmTutorial(context, page);
    await settle(page, 500);
    await page.reload();
    await waitForFrames(page, 1);
    await settle(page, 3000);
    await writeBeside(context, process.argv[beside + 1], await shot(page), desktopShot("title", ["--seed", "7", "--frames", "60"]));
  }
  await context.close();

  context = await browser.phone();
  page = await openGame(context, server.url, { battle: 1, seed: 7 });
  await confirmTutorial(context, page);
  await settle(page, 500);
  const from = await page.evaluate(() => Module.frames.count);
  const finger = await touch(page);
  await finger.down(132, 1740);
  for (let i = 1; i <= 16; ++i) {
    await finger.move(132 + (540 - 132) * i / 16, 1740 + (900 - 1740) * i / 16);
    await page.waitForTimeout(50);
  }
  await finger.up();
  await settle(page, 2500);
  const busy = await frameDurations(page, from);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const metrics = Object.fromEntries((await cdp.send("Performance.getMetrics").catch(() => ({ metrics: [] }))).metrics?.map((m) => [m.name, m.value]) ?? []);
  const wasm = await page.evaluate(() => (Module.HEAP8 ? Module.HEAP8.length : 0));
  const memory = wasm + (metrics.JSHeapUsedSize || 0);
  await context.close();

  // Chromium asks for brotli over https only, so a page over plain http gets the gzip twins; the
// service worker then fetches every file once more for its offline copy.
console.log(`first visit sent ${(sent / MB).toFixed(2)} MB over plain http (gzip twins, and the offline copy's second fetch)`);
  line("download, compressed", download, goals.download, "MB", MB);
  line("first frame after the page starts", firstFrame, goals.firstFrame, "ms");
  line(`busy battle frame (p95 of ${busy.length})`, percentile(busy, 0.95), goals.busyFrame, "ms");
  line("busy battle frame (slowest)", Math.max(...busy), goals.busyFrame, "ms");
  line(`memory (wasm ${(wasm / MB).toFixed(0)} MB + JS heap)`, memory, goals.memory, "MB", MB);
} finally {
  await browser.close();
  await server.stop();
}
if (download > goals.download) {
  console.error("the download is over its goal");
  process.exitCode = 1;
}
