// What the game saves in the browser is there after the page is loaded again: the confirmed first
// tutorial panel is never offered again, and the title is the desktop's.
import assert from "node:assert/strict";
import { test } from "node:test";
import { assertSameScreen, confirmTutorial, desktopShot, openGame, savePng, settle, shot, tutorialPanelShown, useSite, waitForFrames } from "./SiteDriver.mjs";

const site = useSite();

test("a save survives a page reload", async () => {
  const context = await site.browser.phone();
  const page = await openGame(context, site.server.url, { seed: 7 });
  await confirmTutorial(context, page);
  await settle(page, 500);
  await page.reload();
  await waitForFrames(page, 1);
  // On a fresh profile the panel is up after about four seconds; twice that is long enough.
  await settle(page, 8000);
  const reloaded = await shot(page);
  assert.ok(!(await tutorialPanelShown(context, page)), `the tutorial panel came back after the reload: ${savePng("reload", reloaded)}`);
  await assertSameScreen(context, reloaded, desktopShot("title", ["--seed", "7", "--frames", "60"]), "reload");
  await context.close();
});
