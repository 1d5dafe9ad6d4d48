// A card is played by touch alone: pressed in the hand, held past half a second, dragged onto the
// field and let go. A quick flick of the same card plays nothing.
import assert from "node:assert/strict";
import { test } from "node:test";
import { confirmTutorial, differingShare, openGame, pagePoint, savePng, settle, shot, touch, useSite } from "./SiteDriver.mjs";

const turnNumber = { x: 565, y: 35, width: 50, height: 55 };  // N of "Turn N", centred in the top bar
const firstHandCard = { x: 132, y: 1740 };
const fieldMiddle = { x: 540, y: 900 };

const site = useSite();

async function drag(page, from, to, heldMs) {
  const finger = await touch(page);
  await finger.down(from.x, from.y);
  const steps = 12;
  for (let i = 1; i <= steps; ++i) {
    await finger.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await page.waitForTimeout(heldMs / steps);
  }
  await finger.up();
}

test("a touch press, hold and drag plays a card; a quick flick does not", async (t) => {
  const context = await site.browser.phone();
  const page = await openGame(context, site.server.url, { battle: 1, seed: 7 });
  await confirmTutorial(context, page);
  await settle(page, 500);
  const start = await shot(page);

  // The flick: down, over the field, up within 0.2 s, sent from inside the page, where the browser's
  // touch events are not held up behind the frames as the driver's are on a busy machine.
  const [from, to] = [await pagePoint(page, firstHandCard), await pagePoint(page, fieldMiddle)];
  const flickMs = await page.evaluate(([from, to]) => new Promise((done) => {
    const canvas = Module.canvas;
    const send = (type, p) => {
      const point = new Touch({ identifier: 1, target: canvas, clientX: p.x, clientY: p.y, radiusX: 4, radiusY: 4, force: 1 });
      const touches = type === "touchend" ? [] : [point];
      canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches, targetTouches: touches, changedTouches: [point] }));
    };
    const began = performance.now();
    send("touchstart", from);
    setTimeout(() => send("touchmove", { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 }), 60);
    setTimeout(() => send("touchmove", to), 120);
    setTimeout(() => { send("touchend", to); done(performance.now() - began); }, 180);
  }), [from, to]);
  await settle(page, 1500);
  const flicked = await shot(page);
  if (flickMs < 400) {
    const flickChange = await differingShare(context, start, flicked, { region: turnNumber });
    assert.ok(flickChange < 0.01, `a flick of ${flickMs} ms changed the turn: ${savePng("flick-before", start)} ${savePng("flick-after", flicked)}`);
  } else {
    t.diagnostic(`the machine took ${flickMs} ms to send a flick, too slow to tell it from a hold: not checked`);
  }

  await drag(page, firstHandCard, fieldMiddle, 800);
  await settle(page, 2500);
  const played = await shot(page);
  const playChange = await differingShare(context, flicked, played, { region: turnNumber });
  assert.ok(playChange > 0.05, `holding and dragging the card played nothing (the turn stayed): ${savePng("play-before", flicked)} ${savePng("play-after", played)}`);
  await context.close();
});
