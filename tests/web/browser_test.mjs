// The web build in Debian's chromium, driven by playwright-core over a local server on
// 127.0.0.1: the page loads and draws, real touches drag two dolls at once, the hidden
// page pauses sound, the site plays offline, and the headless runner in the page ends
// the demo in the same state as the native one.
//
//   node --test tests/web/browser_test.mjs
// Environment: PLAYSET_SITE (default build/web/site), PLAYSET_NATIVE (the native playset,
// default build/rel/apps/playset), CHROMIUM (default /usr/bin/chromium).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';
import { compareDumps } from './dump_compare.mjs';

const root = resolve(import.meta.dirname, '../..');
const site = process.env.PLAYSET_SITE || join(root, 'build/web/site');
const native = process.env.PLAYSET_NATIVE || join(root, 'build/rel/apps/playset');
const width = 1280, height = 720;  // the native headless runner's screen

let server, browser, base;

before(async () => {
  server = await serve(site);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--autoplay-policy=no-user-gesture-required'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the game on a touch screen of twice the density, with its console errors.
async function openGame(query = 'seed=1') {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${base}index.html?${query}`);
  await page.evaluate(() => window.playset.ready);
  return { context, page, errors };
}

const dump = (page) => page.evaluate(() => window.playset.dump());
const object = (state, path) => state.objects.find((o) => o.path === path);
const toPage = (page, [x, y]) => page.evaluate(([wx, wy]) => window.playset.worldToPage(wx, wy), [x, y]);
// Runs frames until check(state) holds (a few seconds at most).
async function until(page, check, what) {
  for (let i = 0; i < 100; ++i) {
    const state = await dump(page);
    if (check(state)) return state;
    await page.waitForTimeout(50);
  }
  assert.fail(`timed out waiting for ${what}`);
}

// Colour statistics of a PNG, decoded by the browser: distinct colours (of 4-bit
// channels) and the share of the commonest one.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
    const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    c.drawImage(bitmap, 0, 0);
    const px = c.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    return { colours: counts.size, commonest: Math.max(...counts.values()) / (px.length / 4) };
  }, png.toString('base64'));
}

test('the page loads without console errors and draws the map at the screen density, turned either way', async () => {
  const { context, page, errors } = await openGame();
  try {
    const first = await page.evaluate(() => window.playset.firstFrameMs);
    // Reported, not asserted: a shared machine's load decides it (tests/web/measure.mjs measures).
    console.log(`first frame drawn ${Math.round(first)} ms after the page started loading`);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(canvas, [width * 2, height * 2]);
    assert.equal((await dump(page)).sceneIndex, 0);
    await page.waitForTimeout(300);
    const stats = await pictureStats(page, await page.screenshot());
    assert.ok(stats.colours > 40 && stats.commonest < 0.7, `a blank picture: ${JSON.stringify(stats)}`);
    // Long presses and pinches belong to the game, not the browser.
    const style = await page.evaluate(() => [getComputedStyle(document.body).touchAction,
      getComputedStyle(document.body).userSelect, getComputedStyle(document.documentElement).overflow]);
    assert.deepEqual(style, ['none', 'none', 'hidden']);
    // Turning the device: the canvas follows at the same density, and the game draws anew.
    const frames = await page.evaluate(() => window.playset.frames());
    await page.setViewportSize({ width: height, height: width });
    await page.waitForFunction((n) => window.playset.frames() > n, frames);
    assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [height * 2, width * 2]);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('two fingers drag two dolls at once, the mouse a third, and the hidden page holds sound', async () => {
  const { context, page, errors } = await openGame();
  try {
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 })),
    });
    // Into the house by tapping its button on the map.
    const house = await page.evaluate(() => window.playset.controlOnPage('/Map/House'));
    await touch('touchStart', [house]);
    await touch('touchEnd', []);
    await until(page, (s) => s.sceneIndex === 1 && !object(s, '/GameState/Curtain')?.activeInHierarchy, 'the house');

    // The mouse is finger 0: it lifts a standing doll away from the two the fingers take.
    const standing = (await dump(page)).objects.find((o) => o.components.Doll_Controller &&
      /^Floor/.test(o.sortingLayer || '') && Math.hypot(o.position[0] - 17, o.position[1] + 2.7) > 2 &&
      Math.hypot(o.position[0] - 20, o.position[1] - 1.85) > 2 && Math.abs(o.position[0] - 17) < 8);
    assert.ok(standing, 'no standing doll for the mouse');
    const [mx, my] = await toPage(page, standing.position);
    await page.mouse.move(mx, my);
    await page.mouse.down();
    for (let step = 1; step <= 5; ++step) {
      await page.mouse.move(mx, my - 6 * step);
      await page.waitForTimeout(20);
    }
    const mouseHeld = (await dump(page)).objects.find((o) => o.components.Input_Controller)
      .components.Input_Controller.fingers[0].held;
    await page.mouse.up();
    assert.equal(mouseHeld?.split('/').pop(), standing.name);

    // Two dolls where the demo finds them: by the kitchen and by the stairs.
    const start = await until(page, (s) => s.objects.find((o) => o.components.Input_Controller)
      .components.Input_Controller.fingers.every((f) => !f.held), 'the mouse to let go');
    const from = [await toPage(page, [17, -2.7]), await toPage(page, [20, 1.85])];
    await touch('touchStart', from);
    for (let step = 1; step <= 10; ++step) {
      await touch('touchMove', [[from[0][0] - 20 * step, from[0][1] - 5 * step], [from[1][0] + 15 * step, from[1][1]]]);
      await page.waitForTimeout(20);
    }
    const held = (await dump(page)).objects.find((o) => o.components.Input_Controller)
      .components.Input_Controller.fingers.slice(0, 2).map((f) => f.held);
    // A held doll hangs from the scene's root; it is the same doll wherever it hangs.
    const doll = (state, path) => state.objects.find((o) => o.components.Doll_Controller &&
      o.path.split('/').pop() === path.split('/').pop());
    assert.ok(held.every((p) => p && doll(start, p)) && held[0] !== held[1], `fingers 0 and 1 hold ${held}`);
    await touch('touchEnd', []);
    const moved = await until(page, (s) => s.frame > start.frame + 30, 'frames after the drop');
    for (const path of held) {
      const [before, now] = [doll(start, path).position, doll(moved, path).position];
      assert.ok(Math.abs(now[0] - before[0]) > 0.5, `${path} stayed at ${before} (now ${now})`);
    }

    // Another tab or the home screen: sound holds; back again, it plays on.
    const hide = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const soundHeld = () => page.evaluate(() => window.playset.soundHeld());
    assert.equal(await soundHeld(), false);
    await hide(true);
    assert.equal(await soundHeld(), true);
    await hide(false);
    assert.equal(await soundHeld(), false);
    assert.deepEqual(errors.filter((e) => !/^(detach from doll|Trolley call)/.test(e)), []);
  } finally {
    await context.close();
  }
});

test('the site plays offline once it has been opened', async () => {
  const { context, page } = await openGame();
  try {
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!(await caches.keys()).length || !(await (await caches.open((await caches.keys())[0])).match('content.data')))
        await new Promise((r) => setTimeout(r, 50));
    });
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.display, 'fullscreen');
    await context.setOffline(true);
    await page.reload();
    await page.evaluate(() => window.playset.ready);
    assert.ok(await page.evaluate(() => window.playset.frames()) > 0);
  } finally {
    await context.close();
  }
});

test('the demo played by the headless runner in the page ends as the native one does', async () => {
  const script = readFileSync(join(root, 'content/scripts/demo.script'), 'utf8') + '\ndump final.json\n';
  const dir = mkdtempSync(join(tmpdir(), 'playset-web-'));
  try {
    const scriptFile = join(dir, 'demo.script');
    writeFileSync(scriptFile, script);
    execFileSync(native, ['--headless', '--script', scriptFile, '--out', dir, '--seed', '7'], { stdio: 'pipe' });
    const nativeDump = JSON.parse(readFileSync(join(dir, 'final.json'), 'utf8'));

    const context = await browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(`${base}index.html?headless&nosw`);
      await page.evaluate(() => window.playset.ready);
      const run = await page.evaluate((text) => window.playset.runHeadless(
        ['--headless', '--content', '/content', '--script', '/work/demo.script', '--out', '/out', '--seed', '7'],
        { '/work/demo.script': text }), script);
      assert.equal(run.status, 0, run.output);
      const webDump = JSON.parse(await page.evaluate(() => window.playset.readFile('/out/final.json')));
      assert.deepEqual(compareDumps(nativeDump, webDump, 0.001), []);
    } finally {
      await context.close();
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
