// The phone's back key (the browser going back) asks before quitting, as Esc does on the desktop,
// and leaves the page where it is.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { confirmTutorial, assertSameScreen, desktopShot, openBrowser, openGame, serveSite, settle, shot, siteDir } from "./SiteDriver.mjs";

let server, browser;
before(async () => {
  server = await serveSite(siteDir());
  browser = await openBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test("the back key asks before quitting", async () => {
  const context = await browser.phone();
  const page = await openGame(context, server.url, { seed: 7 });
  await confirmTutorial(context, page);
  await settle(page, 500);
  const url = page.url();
  await page.evaluate(() => history.back());
  await settle(page, 1500);
  assert.equal(page.url(), url, "the back key left the game's page");
  const asked = await shot(page);
  await assertSameScreen(context, asked, desktopShot("quit", ["--seed", "7", "--screen", "quit", "--frames", "60"]), "back");
  await context.close();
});
