// A save the browser does not keep is told in the game as the desktop tells a failed save, and the
// game plays on: storage that is full, taken away while the game runs, or refused from the start.
import assert from "node:assert/strict";
import { test } from "node:test";
import { confirmTutorial, desktopShot, differingShare, openGame, openPhoneOnDisk, savePng, settle, shot, touch, useSite } from "./SiteDriver.mjs";

// The notice's text in its banner at the top, below where a run's failed-save mark overlaps it.
const noticeText = { x: 60, y: 115, width: 960, height: 180 };
const bannerMiddle = { x: 540, y: 190 };

const site = useSite();
let failedPicture;

// The desktop's failed-save notice, over the map of a run started on a folder it may not write.
const failedShot = () =>
  (failedPicture ??= desktopShot("save-failed", ["--seed", "7", "--screen", "map", "--frames", "60"], { savesFail: true }));

async function noticeShown(context, picture) {
  return (await differingShare(context, picture, failedShot(), { region: noticeText })) < 0.05;
}

// Waits for the notice, presses it closed, and sees the game still drawing.
async function toldAndPlaysOn(context, page, name) {
  let picture;
  for (const until = Date.now() + 10000; !(await noticeShown(context, (picture = await shot(page)))); ) {
    assert.ok(Date.now() < until, `${name}: no failed-save notice: ${savePng(name, picture)} against ${savePng(name + "-desktop", failedShot())}\n${page.lines.join("\n")}`);
    await page.waitForTimeout(250);
  }
  await (await touch(page)).tap(bannerMiddle.x, bannerMiddle.y);
  await settle(page, 1000);
  picture = await shot(page);
  assert.ok(!(await noticeShown(context, picture)), `${name}: the notice did not close when pressed: ${savePng(name + "-closed", picture)}`);
}

test("a full storage is told at the first flush, when the save folder is opened", async () => {
  const context = await openPhoneOnDisk("quota");
  try {
    // A quota holds from the origin's first use of its storage on, while the page it was set
    // through stays open: set on a page of the site before the game opens.
    const page = await context.newPage();
    await page.goto(site.server.url + "manifest.webmanifest");
    await context.quotaSize(page, 1);
    const game = await openGame(context, site.server.url, { seed: 7 });
    await toldAndPlaysOn(context, game, "quota");
    await confirmTutorial(context, game);
  } finally {
    await context.close();
  }
});

// The save the tutorial panel's confirmation makes is the one that fails.
const atFirstSave = [
  {
    name: "storage taken away while the game runs (the site's data cleared) is told at the next save",
    shot: "closed",
    async run(context, page) {
      await page.evaluate(() => IDBFS.dbs["/libsdl"].close());
      await confirmTutorial(context, page);
    },
  },
  {
    name: "storage refused from the start (a private window) is told at the first save",
    shot: "refused",
    async prepare(context) {
      await context.addInitScript(() => {
        IDBFactory.prototype.open = () => { throw new DOMException("IndexedDB is not available in this window", "InvalidStateError"); };
      });
    },
    run: confirmTutorial,
  },
];
for (const c of atFirstSave) {
  test(c.name, async () => {
    const context = await site.browser.phone();
    await c.prepare?.(context);
    const page = await openGame(context, site.server.url, { seed: 7 });
    await c.run(context, page);
    await toldAndPlaysOn(context, page, c.shot);
    await context.close();
  });
}
