// The browser game as a page of its desktop, in headless Chromium: a gamepad
// the page sees through navigator.getGamepads (a stand-in put in the page
// before it loads) walks the player and lets go; F11 and Alt+Enter put the
// canvas over the page's screen, its drawing buffer following, and back.
// The folder comes from CTest: QUARRYTOP_GAME_DIR (page, script, wasm, data).
'use strict';
const assert = require('node:assert');
const { describe, test, before, after } = require('node:test');
const { PNG } = require('pngjs');
const {
  serveFolders, launchBrowser, readCanvas, pollUntil, keepPicture, isSky, ink, skylineChange,
} = require('./browser.js');

const GAME_DIR = process.env.QUARRYTOP_GAME_DIR;
const SCENE_TOP = 70;

// A standard-layout pad at rest, in the shape the Gamepad API gives; the test
// changes window.testPad's axes and buttons in the page.
function installPad() {
  const buttons = [];
  for (let i = 0; i < 17; i++)
    buttons.push({ pressed: false, touched: false, value: 0 });
  window.testPad = {
    id: 'Quarrytop test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0], buttons,
  };
  navigator.getGamepads = () => [window.testPad, null, null, null];
}

async function openPage(page, url) {
  page.consoleLines = [];
  page.on('console', (message) => page.consoleLines.push(message.text()));
  page.on('pageerror', (error) => page.consoleLines.push(`page error: ${error.message}`));
  await page.goto(url, { waitUntil: 'load' });
  await page.bringToFront();
  await page.focus('#canvas');
}

// Frames until two in a row show the same skyline: the player stands.
async function stillView(page, what) {
  let last = await readCanvas(page);
  let change = -1;
  return pollUntil(what, async () => {
    const now = await readCanvas(page);
    change = skylineChange(last, now, SCENE_TOP);
    last = now;
    return change <= 2 ? now : null;
  }, { deadlineMs: 120000, intervalMs: 300, describe: () => `the skyline kept changing (${change} per mille)` });
}

describe('the game page on its desktop', () => {
  let server;
  let browser;
  let page;
  before(async () => {
    assert.ok(GAME_DIR, 'QUARRYTOP_GAME_DIR names the folder of the built page');
    server = await serveFolders([GAME_DIR]);
    browser = await launchBrowser();
    page = await browser.browser.newPage();
    await page.setViewport({ width: 1000, height: 800 });
    await page.evaluateOnNewDocument(installPad);
    await openPage(page, server.url);
    await pollUntil('the first frame with the sky at the top', async () => {
      const frame = await readCanvas(page);
      return isSky(frame.pixel(400, 5));
    }, { deadlineMs: 120000, describe: () => page.consoleLines.join('\n') });
  });
  after(async () => {
    if (browser)
      await browser.close();
    if (server)
      server.close();
  });

  test('the tab shows the game\'s icon', async () => {
    const icon = await page.evaluate(() => document.querySelector('link[rel="icon"]').href);
    const response = await fetch(icon);
    assert.strictEqual(response.status, 200, `the icon ${icon} is not served`);
    const png = PNG.sync.read(Buffer.from(await response.arrayBuffer()));
    assert.deepStrictEqual([png.width, png.height], [64, 64]);
  });

  test('the left stick forward walks, and let go the player stands', async () => {
    const standing = await stillView(page, 'the player standing after landing');
    keepPicture(standing, 'pad-standing');
    await page.evaluate(() => { window.testPad.axes[1] = -1; window.testPad.timestamp++; });
    let change = 0;
    const walked = await pollUntil('the view moving with the stick forward', async () => {
      const now = await readCanvas(page);
      change = skylineChange(standing, now, SCENE_TOP);
      return change >= 10 ? now : null;
    }, { deadlineMs: 120000, intervalMs: 200, describe: () => `the skyline changed ${change} per mille` });
    keepPicture(walked, 'pad-walking');
    await page.evaluate(() => { window.testPad.axes[1] = 0; window.testPad.timestamp++; });
    keepPicture(await stillView(page, 'the player standing once the stick is let go'), 'pad-let-go');
  });

  for (const key of ['F11', 'Alt+Enter']) {
    test(`${key} puts the canvas over the screen, and again gives it back`, async () => {
      const press = async () => {
        await page.focus('#canvas');
        if (key === 'F11') {
          await page.keyboard.press('F11');
        } else {
          await page.keyboard.down('Alt');
          await page.keyboard.press('Enter');
          await page.keyboard.up('Alt');
        }
      };
      const sizes = () => page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const shown = canvas.getBoundingClientRect();
        return {
          full: document.fullscreenElement === canvas,
          buffer: [canvas.width, canvas.height],
          shown: [Math.round(shown.width), Math.round(shown.height)],
          screen: [window.innerWidth, window.innerHeight],
          ratio: window.devicePixelRatio,
        };
      });
      await press();
      let now = null;
      await pollUntil(`the canvas over the screen after ${key}`, async () => {
        now = await sizes();
        return now.full && now.shown[0] === now.screen[0] && now.shown[1] === now.screen[1] &&
          now.buffer[0] === Math.round(now.shown[0] * now.ratio) &&
          now.buffer[1] === Math.round(now.shown[1] * now.ratio) && now.buffer[0] !== 800;
      }, { describe: () => JSON.stringify(now) });
      // The frame fills it: the sky at both top corners (4 pixels in, past
      // the focused canvas's outline), and the counter lines 390 and 294
      // pixels left of and above the centre.
      let frame = null;
      await pollUntil('a frame reaching the top corners, with its counters', async () => {
        frame = await readCanvas(page);
        const { width: w, height: h } = frame;
        const cx = Math.floor(w / 2);
        const cy = Math.floor(h / 2);
        return w === now.buffer[0] && h === now.buffer[1] && isSky(frame.pixel(4, 4)) && isSky(frame.pixel(w - 5, 4)) &&
          ink(frame, cx - 395, cy - 295, 200, 26) >= 20 && ink(frame, cx - 395, cy - 265, 200, 26) >= 20;
      }, {
        deadlineMs: 120000, intervalMs: 500,
        describe: () => { keepPicture(frame, `full-screen-${key}-last`); return `see full-screen-${key}-last.png`; },
      });
      keepPicture(frame, `full-screen-${key}`);
      await press();
      await pollUntil(`the canvas back at 800 x 600 after ${key} again`, async () => {
        now = await sizes();
        return !now.full && now.buffer[0] === 800 && now.buffer[1] === 600 && now.shown[0] === 800 &&
          now.shown[1] === 600;
      }, { describe: () => JSON.stringify(now) });
    });
  }
});
