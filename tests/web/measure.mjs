// Measures the web build in Debian's chromium on a phone and a tablet screen: time from
// page load to the first drawn frame (median of five loads), the WebAssembly memory on
// the map and in the house, and the texture density drawn at; with --screenshots DIR it
// also keeps a picture of the house for each screen.
//   node tests/web/measure.mjs [--screenshots docs/screenshots]
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const root = resolve(import.meta.dirname, '../..');
const shots = process.argv.includes('--screenshots') ? process.argv[process.argv.indexOf('--screenshots') + 1] : null;
const screens = [
  { name: 'phone', viewport: { width: 844, height: 390 }, deviceScaleFactor: 2 },
  { name: 'phone-dpr3', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
  { name: 'tablet', viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 },
];
const server = await serve(process.env.PLAYSET_SITE || join(root, 'build/web/site'));
const base = `http://127.0.0.1:${server.address().port}/index.html?seed=1&nosw`;
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => `${(bytes / 1048576).toFixed(0)} MB`;

for (const screen of screens) {
  const firsts = [];
  let heapMap = 0, heapHouse = 0, canvas;
  for (let run = 0; run < 5; ++run) {
    const context = await browser.newContext({ ...screen, hasTouch: true });
    const page = await context.newPage();
    await page.goto(base);
    await page.evaluate(() => window.playset.ready);
    firsts.push(await page.evaluate(() => window.playset.firstFrameMs));
    if (run === 0) {
      canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      heapMap = await page.evaluate(() => Module.HEAP8.length);
      const house = await page.evaluate(() => window.playset.controlOnPage('/Map/House'));
      const cdp = await context.newCDPSession(page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: house[0], y: house[1], id: 1 }] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await page.waitForFunction(() => window.playset.dump().sceneIndex === 1);
      await page.waitForTimeout(1500);
      heapHouse = await page.evaluate(() => Module.HEAP8.length);
      if (shots) await page.screenshot({ path: join(shots, `web-${screen.name}.png`), scale: 'css' });
    }
    await context.close();
  }
  const ppu = canvas[1] / 10;
  console.log(`${screen.name} ${screen.viewport.width}x${screen.viewport.height}@${screen.deviceScaleFactor}: canvas ` +
    `${canvas.join('x')} (${ppu.toFixed(0)} px a unit), first frame median ${Math.round(median(firsts))} ms ` +
    `(${firsts.map(Math.round).join(', ')}), wasm memory ${mb(heapMap)} on the map, ${mb(heapHouse)} in the house`);
}
await browser.close();
server.close();
