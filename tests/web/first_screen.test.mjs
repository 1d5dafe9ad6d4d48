// The site's first screen in a real browser, and the same again with the network gone.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { assertSameScreen, desktopShot, openBrowser, openGame, serveSite, shot, siteDir, tutorialPanelShown } from "./SiteDriver.mjs";

let server, browser;
before(async () => {
  server = await serveSite(siteDir());
  browser = await openBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test("the first screens appear as the desktop draws them: loading, then the first tutorial panel", async () => {
  const context = await browser.phone();
  const page = await openGame(context, server.url, { seed: 7 });
  await assertSameScreen(context, await shot(page), desktopShot("loading", ["--seed", "7", "--screen", "loading", "--frames", "10"]), "loading");
  const until = Date.now() + 20000;
  while (!(await tutorialPanelShown(context, page)) && Date.now() < until) await page.waitForTimeout(250);
  await page.waitForTimeout(1000);  // the panel's own entrance
  await assertSameScreen(context, await shot(page), desktopShot("tutorial", ["--seed", "7", "--screen", "tutorial", "--frames", "120"]), "tutorial");
  await context.close();
});

test("after one visit the game starts with no network", async () => {
  const context = await browser.phone();
  const page = await openGame(context, server.url);
  // The offline copy is complete once the worker that made it is active.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  server.offline = true;
  try {
    const again = await context.newPage();
    await again.goto(server.url + "?seed=7");
    await again.waitForFunction(() => window.Module && Module.frames && Module.frames.count >= 1, null, { timeout: 20000 });
    assert.ok(await again.evaluate(() => navigator.serviceWorker.controller !== null), "the page did not come from the offline copy");
  } finally {
    server.offline = false;
  }
  await context.close();
});
