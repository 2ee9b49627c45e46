// The browser game end to end in headless Chromium: the page starts and draws
// the sky, ground in the lower third and both counter lines; W held walks and
// the view settles once it is released; the sound's audio context runs once
// the page has been clicked; without tex/ the page names the missing file and
// draws nothing.
// The folders come from CTest: QUARRYTOP_GAME_DIR (page, script, wasm, data
// pack) and QUARRYTOP_WITHOUT_TEX_DIR (a data pack with mdl/ only).
'use strict';
const assert = require('node:assert');
const { describe, test, before, after } = require('node:test');
const { openGame, readCanvas, pollUntil, gameConstants, keepPicture, isSky, ink, skylineChange } = require('./browser.js');

const GAME_DIR = process.env.QUARRYTOP_GAME_DIR;
const WITHOUT_TEX_DIR = process.env.QUARRYTOP_WITHOUT_TEX_DIR;

const GAME = gameConstants();
const SKY = GAME.SKY;
const WIDTH = GAME.START_WIDTH;
const HEIGHT = GAME.START_HEIGHT;
// The counter lines' boxes, a pixel to spare around them (5 on the left).
const COUNTERS_X = WIDTH / 2 + GAME.COUNTERS_LEFT - 5;
const TICKS_Y = HEIGHT / 2 + GAME.TICKS_TOP - 1;
const FRAMES_Y = HEIGHT / 2 + GAME.FRAMES_TOP - 1;
const LINE_BOX = GAME.LINE_PIXELS + 2;
// The view below the counter lines.
const SCENE_TOP = HEIGHT / 2 + GAME.FRAMES_TOP + GAME.LINE_PIXELS + 10;
const MOST_SKY_PIXELS_BELOW = 200;

// Per mille of skyline change that counts as the view having moved.
const MOVED = 5;

// A frame once two frames read in a row show the same skyline (the player
// falls from the start point and slides a little after a walk).
async function stillView(page, what) {
  let previous = await readCanvas(page);
  let change = null;
  return pollUntil(`the view holding still (${what})`, async () => {
    const frame = await readCanvas(page);
    change = skylineChange(previous, frame, SCENE_TOP);
    previous = frame;
    return change === 0 ? frame : null;
  }, { intervalMs: 250, describe: async () => `the skyline still changes ${change} per mille between frames` });
}

function counterInk(canvas) {
  // "ticks" from 6 to 30 pixels down, "frames" from 36 to 60, both from 10
  // pixels in; nothing white on the right.
  return {
    ticks: ink(canvas, COUNTERS_X, TICKS_Y, 200, LINE_BOX),
    frames: ink(canvas, COUNTERS_X, FRAMES_Y, 200, LINE_BOX),
    right: ink(canvas, WIDTH - 210, 5, 200, 60),
  };
}

describe('the game page', () => {
  let game;
  before(async () => {
    assert.ok(GAME_DIR, 'QUARRYTOP_GAME_DIR names the folder of the built page');
    game = await openGame([GAME_DIR]);
  });
  after(async () => {
    if (game)
      await game.close();
  });

  test('shows the sky and both counter lines after two seconds', async () => {
    const { page } = game;
    const canvas = await pollUntil('the first frame with the sky at the top', async () => {
      const frame = await readCanvas(page);
      return isSky(frame.pixel(WIDTH / 2, 5)) ? frame : null;
    }, { describe: async () => `console: ${page.consoleLines.join(' | ')}` });
    assert.strictEqual(canvas.width, WIDTH, 'canvas width');
    assert.strictEqual(canvas.height, HEIGHT, 'canvas height');
    const firstFrame = Date.now();

    let last = null;
    const frame = await pollUntil('two seconds of frames, then both counter lines', async () => {
      if (Date.now() - firstFrame < 2000)
        return null;
      last = await readCanvas(page);
      const inkNow = counterInk(last);
      return inkNow.ticks >= 20 && inkNow.frames >= 20 && inkNow.right <= 2 ? last : null;
    }, { describe: async () => `ink per mille: ${JSON.stringify(last && counterInk(last))}` });
    keepPicture(frame, 'start');
    assert.ok(isSky(frame.pixel(WIDTH / 2, 5)), `the top of the view is ${frame.pixel(WIDTH / 2, 5)}, not the sky ${SKY}`);
    // The lower third is ground wherever the player stands on the map; the
    // desktop shows 1 sky pixel there at the start (a pixel between two
    // triangles), a hole in the ground thousands.
    let skyBelow = 0;
    for (let y = (2 * HEIGHT) / 3; y < HEIGHT; y++)
      for (let x = 0; x < WIDTH; x++)
        skyBelow += isSky(frame.pixel(x, y));
    assert.ok(skyBelow <= MOST_SKY_PIXELS_BELOW, `${skyBelow} sky pixels in the lower third of the start view ` +
      `(at most ${MOST_SKY_PIXELS_BELOW} may be): a hole in the ground`);
    assert.deepStrictEqual(page.consoleLines.filter((line) => /error/i.test(line) && !/GL Driver Message/.test(line)), []);
  });

  test('W held walks, and the view settles once W is released', async () => {
    const { page } = game;
    await page.focus('#canvas');
    // From a still view (the player falls from the start point first), so
    // that only W can change it: a still skyline changes by nothing, and
    // the walk straight on changes it by tens per mille before it ends
    // against the deposit ahead. Each step waits for a state of the view,
    // never for a time.
    const before = await stillView(page, 'before the walk');
    keepPicture(before, 'before-walk');
    await page.keyboard.down('KeyW');
    let walking = null;
    try {
      walking = await pollUntil('the view changing while W is held', async () => {
        const frame = await readCanvas(page);
        return skylineChange(before, frame, SCENE_TOP) >= MOVED ? frame : null;
      });
    } finally {
      await page.keyboard.up('KeyW');
    }
    keepPicture(walking, 'walking');
    keepPicture(await stillView(page, 'after the walk'), 'settled');
  });

  test('the sound starts with the first click: the audio context runs after it', async () => {
    const { page } = game;
    const state = () => page.evaluate(() => (Module.quarrytopAudio ? Module.quarrytopAudio.state : 'no audio context'));
    await page.mouse.click(WIDTH / 2, HEIGHT / 2);
    let last = null;
    await pollUntil('the audio context running after a click', async () => {
      last = await state();
      return last === 'running';
    }, { describe: async () => `its state: ${last}` });
  });
});

describe('the game page without tex/', () => {
  test('names the missing texture over the canvas and draws no frame', async () => {
    assert.ok(WITHOUT_TEX_DIR, 'QUARRYTOP_WITHOUT_TEX_DIR names the data pack without tex/');
    // The pack without tex/ is served in place of the game's own.
    const game = await openGame([WITHOUT_TEX_DIR, GAME_DIR]);
    try {
      const { page } = game;
      const text = await pollUntil('the error text over the canvas', () =>
        page.evaluate(() => {
          const area = document.getElementById('error');
          return area && !area.hidden && area.textContent;
        }), { describe: async () => `console: ${page.consoleLines.join(' | ')}` });
      assert.match(text, /^tex\/ironOreNoise\.png: cannot load the texture/, 'the error names the first texture read');
      assert.ok(page.consoleLines.includes(text), `the console has the same text: ${page.consoleLines.join(' | ')}`);

      keepPicture(await readCanvas(page), 'without-tex');
      // The canvas itself, without the error area over it.
      await page.evaluate(() => { document.getElementById('error').hidden = true; });
      const canvas = await readCanvas(page);
      const first = canvas.pixel(0, 0);
      for (let y = 0; y < canvas.height; y += 4)
        for (let x = 0; x < canvas.width; x += 4)
          assert.deepStrictEqual(canvas.pixel(x, y), first, `a frame was drawn: pixel (${x}, ${y}) differs`);
      assert.ok(!isSky(first), 'the canvas shows the sky');
    } finally {
      await game.close();
    }
  });
});
