// The site's first screen in a real browser, and the same again with the network gone.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { desktopShot, differingShare, openBrowser, openGame, savePng, serveSite, settle, shot, siteDir } from "./SiteDriver.mjs";

// The browser draws through WebGL and the desktop's screenshot through SDL's software renderer, from
// the same text pictures: edges of scaled and rotated pictures land a shade apart. The title's moving
// background pieces alone change 1.2 to 1.7 % of the pixels between its frames 1 and 240, and the
// nearest other screen (the loading screen) differs in 26 %: 5 % tells the right screen, drawn
// right, from any other, with room for both.
export const sameScreenBound = 0.05;

let server, browser;
before(async () => {
  server = await serveSite(siteDir());
  browser = await openBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test("the first screen appears and is the desktop's title screen", async () => {
  const context = await browser.phone();
  const page = await openGame(context, server.url, { seed: 7 });
  await settle(page, 1500);
  const web = await shot(page);
  const desktop = desktopShot("title", ["--seed", "7", "--frames", "60"]);
  const share = await differingShare(context, web, desktop);
  assert.ok(share <= sameScreenBound,
    `${(share * 100).toFixed(2)} % of the pixels differ (bound ${sameScreenBound * 100} %): ` +
    `${savePng("title-web", web)} against ${savePng("title-desktop", desktop)}`);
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
