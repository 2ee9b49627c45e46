// What the browser tests share: the page's folder served on 127.0.0.1,
// Debian's headless Chromium started fresh for each test, the canvas read as
// pixels, and polling with a deadline (animation frames run in real time).
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { PNG } = require('pngjs');

const CHROMIUM = process.env.QUARRYTOP_CHROMIUM || '/usr/bin/chromium';

const CONTENT_TYPES = {
  '.html': 'text/html', '.png': 'image/png', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

// Serves files by name from the first of the folders that holds them (no
// listing, nothing outside them) on a free port of 127.0.0.1; resolves to
// { url, close }.
function serveFolders(folders) {
  const server = http.createServer((request, response) => {
    const name = path.basename(decodeURIComponent(new URL(request.url, 'http://x').pathname)) || 'index.html';
    const file = folders.map((folder) => path.join(folder, name)).find((candidate) => fs.existsSync(candidate));
    if (!file) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': CONTENT_TYPES[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// A headless Chromium with a profile of its own, removed again by close().
// WebGL is rendered in software (SwiftShader): there is no GPU.
async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quarrytop-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--enable-unsafe-swiftshader', '--window-size=1000,800',
    ],
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Opens the page served from the folders; the console's lines are collected
// in page.consoleLines.
async function openGame(folders) {
  const server = await serveFolders(folders);
  const { browser, close } = await launchBrowser();
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 800 });
  page.consoleLines = [];
  page.on('console', (message) => page.consoleLines.push(message.text()));
  page.on('pageerror', (error) => page.consoleLines.push(`page error: ${error.message}`));
  await page.goto(server.url, { waitUntil: 'load' });
  return {
    page,
    close: async () => {
      await close();
      server.close();
    },
  };
}

// The canvas as it shows now: { width, height, pixel(x, y) -> [r, g, b] }.
async function readCanvas(page) {
  const canvas = await page.$('#canvas');
  const png = PNG.sync.read(await canvas.screenshot({ type: 'png' }));
  return {
    width: png.width,
    height: png.height,
    png,
    pixel(x, y) {
      const at = (y * png.width + x) * 4;
      return [png.data[at], png.data[at + 1], png.data[at + 2]];
    },
  };
}

// Calls check() until it returns a truthy value or the deadline passes; the
// deadline only keeps a broken build from hanging the test, so it is long
// enough for a machine busy with other work (SwiftShader may take seconds a
// frame there). Returns the
// value, or throws with `what` and the last state that describe() gives.
async function pollUntil(what, check, { deadlineMs = 240000, intervalMs = 100, describe = () => '' } = {}) {
  const start = Date.now();
  for (;;) {
    const value = await check();
    if (value)
      return value;
    if (Date.now() - start > deadlineMs)
      throw new Error(`${what}: not within ${deadlineMs} ms. ${await describe()}`);
    await new Promise((resolve) => setTimeout(resolve, intervalMs));
  }
}

// What the game draws where (tests/platform/e2e/game_constants.sh, shared
// with the end-to-end scripts and checked against the game's headers): its
// NAME=VALUE lines as { NAME: value }, numbers as numbers and SKY as [r, g, b].
function gameConstants() {
  const file = path.join(__dirname, '..', 'platform', 'e2e', 'game_constants.sh');
  const constants = {};
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const match = /^([A-Z_]+)=(?:"([^"]*)"|(\S+))$/.exec(line);
    if (!match)
      continue;
    const words = (match[2] ?? match[3]).split(' ').map(Number);
    constants[match[1]] = words.length === 1 ? words[0] : words;
  }
  return constants;
}

// Where the frames the tests looked at are kept, for a person to look at too
// (QUARRYTOP_PICTURE_DIR, from CTest): NAME.png, when the folder is given.
function keepPicture(canvas, name) {
  const folder = process.env.QUARRYTOP_PICTURE_DIR;
  if (!folder)
    return;
  fs.mkdirSync(folder, { recursive: true });
  fs.writeFileSync(path.join(folder, `${name}.png`), PNG.sync.write(canvas.png));
}

const SKY = gameConstants().SKY;

// Whether a pixel is the sky's clear colour, give or take the rounding of a
// read-back.
function isSky([r, g, b]) {
  return Math.abs(r - SKY[0]) <= 2 && Math.abs(g - SKY[1]) <= 2 && Math.abs(b - SKY[2]) <= 2;
}

// Per mille of a rectangle's pixels that are near white: the counter text is
// white on a grey shadow, and nothing else on the screen is that white.
function ink(canvas, x0, y0, width, height) {
  let white = 0;
  for (let y = y0; y < y0 + height; y++)
    for (let x = x0; x < x0 + width; x++)
      if (canvas.pixel(x, y).every((channel) => channel >= 235))
        white++;
  return Math.round((1000 * white) / (width * height));
}

// Per mille of the pixels from row sceneTop down that are sky in one frame
// and not in the other: where the view is, whatever the light. (The sun turns
// all the time, and a read of the canvas may take seconds on a busy machine,
// so the lit colours change between any two reads; the sky's colour never
// does.)
function skylineChange(a, b, sceneTop) {
  let changed = 0;
  for (let y = sceneTop; y < a.height; y++)
    for (let x = 0; x < a.width; x++)
      if (isSky(a.pixel(x, y)) !== isSky(b.pixel(x, y)))
        changed++;
  return Math.round((1000 * changed) / (a.width * (a.height - sceneTop)));
}

module.exports = {
  serveFolders, launchBrowser, openGame, readCanvas, pollUntil, gameConstants, keepPicture, isSky, ink, skylineChange,
};
