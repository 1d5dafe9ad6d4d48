// The site's first screen in a real browser, and the same again with the network gone.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { assertSameScreen, desktopShot, firstFrameShot, openGame, shot, siteDir, tutorialPanelShown, useSite, waitForFrames, workDir } from "./SiteDriver.mjs";

const site = useSite();

test("the first screens appear as the desktop draws them: loading, then the first tutorial panel", async () => {
  const context = await site.browser.phone();
  const page = await openGame(context, site.server.url, { seed: 7 }, { wait: false });
  await assertSameScreen(context, await firstFrameShot(page), desktopShot("loading", ["--seed", "7", "--screen", "loading", "--frames", "10"]), "loading");
  const until = Date.now() + 20000;
  while (!(await tutorialPanelShown(context, page)) && Date.now() < until) await page.waitForTimeout(250);
  await page.waitForTimeout(1000);  // the panel's own entrance
  await assertSameScreen(context, await shot(page), desktopShot("tutorial", ["--seed", "7", "--screen", "tutorial", "--frames", "120"]), "tutorial");
  await context.close();
});

test("after one visit the game starts with no network", async () => {
  const context = await site.browser.phone();
  const page = await openGame(context, site.server.url);
  // The offline copy is complete once the worker that made it is active.
  await page.evaluate(() => navigator.serviceWorker.ready);
  site.server.offline = true;
  try {
    // The same tab loaded again: a second tab would be refused while this one still holds the saves.
    await page.reload();
    await waitForFrames(page, 1);
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), "the page did not come from the offline copy");
  } finally {
    site.server.offline = false;
  }
  await context.close();
});

test("a new build replaces the offline copy of the old one", async () => {
  const context = await site.browser.phone();
  const page = await openGame(context, site.server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const next = path.join(workDir(), "next-build");
  fs.cpSync(siteDir(), next, { recursive: true });
  const worker = path.join(next, "sw.js");
  fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/const BUILD = "[^"]*";/, 'const BUILD = "next";'));
  fs.rmSync(worker + ".gz", { force: true });
  fs.rmSync(worker + ".br", { force: true });
  site.server.dir = next;
  try {
    const caches = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      for (let i = 0; i < 200; ++i) {
        const names = await caches.keys();
        if (names.length === 1 && names[0] === "minodungeon-next") return names;
        await new Promise((done) => setTimeout(done, 100));
      }
      return caches.keys();
    });
    assert.deepEqual(caches, ["minodungeon-next"]);
  } finally {
    site.server.dir = siteDir();
  }
  await context.close();
});
