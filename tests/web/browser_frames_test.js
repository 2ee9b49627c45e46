// What the browser build draws, against the desktop, in headless Chromium:
// the culling's pixel-identity table (the desktop's own test source, built
// for the browser) and the golden scenes drawn by the browser's frame tool,
// compared with the Linux build's committed pictures by their sky outline.
// The folders come from CTest: QUARRYTOP_WEB_TEST_DIR (test_page.html and
// the programs) and QUARRYTOP_GOLDEN_DIR (the Linux pictures).
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { PNG } = require('pngjs');
const { serveFolders, launchBrowser, gameConstants } = require('./browser.js');

const TEST_DIR = process.env.QUARRYTOP_WEB_TEST_DIR;
const GOLDEN_DIR = process.env.QUARRYTOP_GOLDEN_DIR;
const PICTURE_DIR = process.env.QUARRYTOP_PICTURE_DIR;

const SKY = gameConstants().SKY;
const DEADLINE_MS = 600000;

// Runs a test program on test_page.html until it exits; resolves to
// { status, lines, shotFrame } (the frame only from web_shot; the status a
// text when the program aborted).
async function runProgram(program, args) {
  assert.ok(TEST_DIR, 'QUARRYTOP_WEB_TEST_DIR names the folder of the test programs');
  const server = await serveFolders([TEST_DIR]);
  const { browser, close } = await launchBrowser();
  try {
    const page = await browser.newPage();
    const lines = [];
    // The program runs in one long task, during which the page answers no
    // question; its console lines still come, the exit status last.
    let exited;
    const exit = new Promise((resolve) => { exited = resolve; });
    page.on('console', (message) => {
      const text = message.text();
      lines.push(text);
      const status = /^exit status (\d+)$/.exec(text);
      if (status)
        exited(Number(status[1]));
    });
    page.on('pageerror', (error) => {
      // An abort (a trap in the program) ends it without an exit status.
      lines.push(`page error: ${error.message}`);
      exited(`none: page error ${error.message}`);
    });
    const query = [`program=${program}`, ...args.map((arg) => `arg=${encodeURIComponent(arg)}`)].join('&');
    await page.goto(`${server.url}test_page.html?${query}`, { waitUntil: 'domcontentloaded', timeout: DEADLINE_MS });
    // The deadline only keeps a broken build from hanging the test.
    let timer;
    const deadline = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error(`${program} did not exit within ${DEADLINE_MS} ms; its output: ` +
        lines.slice(-20).join('\n'))), DEADLINE_MS);
    });
    const status = await Promise.race([exit, deadline]).finally(() => clearTimeout(timer));
    const shotFrame = await page.evaluate(() => window.shotFrame || null);
    return { status, lines: lines.filter((line) => !/GL Driver Message/.test(line)), shotFrame };
  } finally {
    await close();
    server.close();
  }
}

function isSky(rgb, at) {
  return Math.abs(rgb[at] - SKY[0]) <= 2 && Math.abs(rgb[at + 1] - SKY[1]) <= 2 && Math.abs(rgb[at + 2] - SKY[2]) <= 2;
}

// How many sky pixels each column shows: the sky's outline as a profile.
// A single pixel between two triangles (both rasterisers leave a few) adds
// one; a hole in the ground, or ground where the sky should be, adds or takes
// many in every column it spans.
function skyPerColumn({ width, height, rgb }) {
  const counts = new Array(width).fill(0);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++)
      counts[x] += isSky(rgb, 3 * (y * width + x));
  return counts;
}

function readGolden(name) {
  const png = PNG.sync.read(fs.readFileSync(path.join(GOLDEN_DIR, `${name}.png`)));
  const rgb = Buffer.alloc(png.width * png.height * 3);
  for (let i = 0, j = 0; i < png.data.length; i += 4, j += 3)
    png.data.copy(rgb, j, i, i + 3);
  return { width: png.width, height: png.height, rgb };
}

function keep(name, { width, height, rgb }) {
  if (!PICTURE_DIR)
    return;
  const png = new PNG({ width, height });
  for (let i = 0, j = 0; j < rgb.length; i += 4, j += 3) {
    rgb.copy(png.data, i, j, j + 3);
    png.data[i + 3] = 255;
  }
  fs.mkdirSync(PICTURE_DIR, { recursive: true });
  fs.writeFileSync(path.join(PICTURE_DIR, `${name}.png`), PNG.sync.write(png));
}

test('the culling changes no pixel in the browser either (culled against whole, the desktop table of views)', async () => {
  const { status, lines } = await runProgram('web_gl_culling_tests', []);
  const failures = lines.filter((line) => /FAILED|Failure|pixels differ|error/i.test(line));
  assert.strictEqual(status, 0, `the table failed in Chromium:\n${failures.join('\n')}\n\nthe end of its output:\n` +
    lines.slice(-15).join('\n'));
  assert.ok(lines.some((line) => /^\[ {2}PASSED {2}\] \d+ tests?\.$/.test(line)), `no tests ran:\n${lines.join('\n')}`);
});

// The golden scenes at the sizes of the desktop's pictures. Rasterisers
// differ by a pixel along edges and in the odd single pixel; ground missing
// or added changes the sky of many columns by many pixels (the hole this
// guards against changed 165 columns of 800 by up to 60). A column counts as
// changed when its sky differs by more than 4 pixels from the desktop's; a
// few are allowed where the ground's edge runs nearly vertical (there a step
// of a pixel sideways is a long step down).
const SCENES = [['start', 800, 600], ['deposit', 400, 300], ['night_torch', 400, 300], ['swing', 400, 300]];
const MOST_CHANGED_COLUMNS_PER_MILLE = 10;

for (const [scene, width, height] of SCENES) {
  test(`the ${scene} scene has the desktop's sky outline (${width} x ${height})`, async () => {
    assert.ok(GOLDEN_DIR, 'QUARRYTOP_GOLDEN_DIR names the folder of the Linux pictures');
    const want = readGolden(scene);
    assert.deepStrictEqual([want.width, want.height], [width, height], `the size of ${scene}.png`);
    const { status, lines, shotFrame } = await runProgram('web_shot',
      [`/quarrytop/tools/shot/scenes/${scene}.txt`, String(width), String(height)]);
    assert.strictEqual(status, 0, `web_shot failed: ${lines.join('\n')}`);
    assert.ok(shotFrame, 'web_shot handed no frame to the page');
    const got = { width: shotFrame.width, height: shotFrame.height, rgb: Buffer.from(shotFrame.rgb, 'base64') };
    keep(`golden-${scene}`, got);
    assert.deepStrictEqual([got.width, got.height], [width, height], 'the frame size');

    const wantSky = skyPerColumn(want), gotSky = skyPerColumn(got);
    const changed = [];
    for (let x = 0; x < width; x++)
      if (Math.abs(gotSky[x] - wantSky[x]) > 4)
        changed.push(`x ${x}: ${gotSky[x]} against ${wantSky[x]}`);
    const perMille = (1000 * changed.length) / width;
    console.log(`${scene}: the sky of ${changed.length} of ${width} columns differs from the desktop's by more than 4 pixels`);
    assert.ok(perMille <= MOST_CHANGED_COLUMNS_PER_MILLE,
      `the sky of ${changed.length} of ${width} columns differs from ${scene}.png by more than 4 pixels (at most ` +
      `${MOST_CHANGED_COLUMNS_PER_MILLE} per mille may); sky pixels, browser against desktop: ` +
      changed.slice(0, 12).join(', '));
  });
}
