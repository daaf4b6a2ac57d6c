// The game frame benchmark (bench/game_frame) in Debian's chromium, beside the native one:
//   node tests/web/frame_bench.mjs [NATIVE_BENCH]
// after `scripts/build-web.sh bench`. Prints both tables and the
// ratio of the web to the native time per benchmark. Timings are reported, never asserted.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const root = resolve(import.meta.dirname, '../..');
const dir = join(root, 'build/web/game/tests/web');
const native = process.argv[2] || join(root, 'build/rel/bench/game_frame/game_frame_bench');
const args = ['--benchmark_min_time=0.5'];

const times = (text) => new Map([...text.matchAll(/^(BM_\S+)\s+([\d.]+) (us|ms|ns)/gm)]
  .map(([, name, t, unit]) => [name, Number(t) * { ns: 1e-3, us: 1, ms: 1e3 }[unit]]));

writeFileSync(join(dir, 'bench.html'), `<!doctype html><script>
  var Module = { arguments: ${JSON.stringify(args)}, print: (t) => console.log(t), printErr: (t) => console.log(t),
                 onExit: () => { window.benchDone = true; } };
</script><script src="web_frame_bench.js"></script>`);
const server = await serve(dir);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await browser.newPage();
const lines = [];
page.on('console', (m) => lines.push(m.text()));
await page.goto(`http://127.0.0.1:${server.address().port}/bench.html`);
await page.waitForFunction(() => window.benchDone, null, { timeout: 280000, polling: 500 });
await browser.close();
server.close();

const web = lines.join('\n');
const nat = execFileSync(native, args, { encoding: 'utf8' });
console.log('== chromium\n' + web + '\n== native\n' + nat);
const [w, n] = [times(web), times(nat)];
for (const [name, t] of n) if (w.has(name)) console.log(`${name.padEnd(26)} ${(w.get(name) / t).toFixed(2)}x`);
