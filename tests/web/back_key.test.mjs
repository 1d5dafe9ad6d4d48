// The phone's back key (the browser going back) asks before quitting, as Esc does on the desktop,
// and leaves the page where it is.
import assert from "node:assert/strict";
import { test } from "node:test";
import { assertSameScreen, confirmTutorial, desktopShot, openGame, settle, shot, useSite } from "./SiteDriver.mjs";

const site = useSite();

test("the back key asks before quitting", async () => {
  const context = await site.browser.phone();
  const page = await openGame(context, site.server.url, { seed: 7 });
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
