// The page around the game: starts it full screen at the device's pixel density once its
// files are in, hides the loading picture at the first drawn frame, starts sound at the
// first touch (browsers allow it no sooner), keeps long presses and gestures from the
// browser, and keeps the site for offline play. Nothing leaves the device.
//
//   index.html                 the game (the town set); ?set=NAME&seed=N choose
//   index.html?headless        no game: window.playset.runHeadless runs the headless
//                              runner on scripts, as `playset --headless` does
//
// window.playset is the page's hook for tests: dump(), frames(), soundHeld(), worldToPage(x, y),
// controlOnPage(path),
// firstFrameMs, and the promise `ready`.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  let readyResolve;
  const hook = {
    ready: new Promise((resolve) => { readyResolve = resolve; }),
    firstFrameMs: null,
    status: null,
  };
  window.playset = hook;

  // No menus, selections or page gestures from long presses and pinches.
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'])
    document.addEventListener(type, (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // Browsers start sound only from a touch: resume the game's audio at the first one.
  const startSound = () => {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  };
  for (const type of ['pointerdown', 'touchend', 'keydown'])
    document.addEventListener(type, startSound, { capture: true });

  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !params.has('nosw'))
    navigator.serviceWorker.register('sw.js').catch(() => {});

  const text = (ptr) => Module.UTF8ToString(ptr);
  hook.dump = () => JSON.parse(text(Module._playset_dump()));
  hook.frames = () => Module._playset_frames();
  hook.soundHeld = () => Module._playset_sound_held() === 1;
  // Canvas pixels to page (CSS) pixels.
  const toPage = (p) => {
    if (!p) return null;
    const r = canvas.getBoundingClientRect();
    return [r.left + p[0] * r.width / canvas.width, r.top + p[1] * r.height / canvas.height];
  };
  // A world point, or the middle of the UI control on the object at path, in page pixels; or null.
  hook.worldToPage = (x, y) => toPage(JSON.parse(text(Module._playset_world_to_screen(x, y))));
  hook.controlOnPage = (path) => {
    const bytes = Module.lengthBytesUTF8(path) + 1;
    const ptr = Module._malloc(bytes);
    Module.stringToUTF8(path, ptr, bytes);
    const p = JSON.parse(text(Module._playset_ui_center(ptr)));
    Module._free(ptr);
    return toPage(p);
  };
  // The headless runner: writes files (path -> text) into the page's memory, runs the
  // command line, and returns the exit status and what it printed.
  hook.runHeadless = (args, files) => {
    for (const [path, body] of Object.entries(files || {})) {
      Module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
      Module.FS.writeFile(path, body);
    }
    output.length = 0;
    const status = Module.callMain(args);
    return { status, output: output.join('\n') };
  };
  hook.readFile = (path) => Module.FS.readFile(path, { encoding: 'utf8' });

  const output = [];
  window.Module = {
    canvas,
    print: (t) => { output.push(t); console.log(t); },
    printErr: (t) => { output.push(t); console.error(t); },
    onRuntimeInitialized() {
      if (params.has('headless')) {
        loading.classList.add('gone');
        readyResolve();
        return;
      }
      const args = ['--content', '/content', '--set', params.get('set') || 'town',
        '--size', `${Math.max(1, innerWidth)}x${Math.max(1, innerHeight)}`];
      if (params.has('seed')) args.push('--seed', params.get('seed'));
      hook.status = Module.callMain(args);
      const waitForFrame = () => {
        if (Module._playset_frames() > 0) {
          hook.firstFrameMs = performance.now();
          loading.classList.add('gone');
          readyResolve();
        } else {
          requestAnimationFrame(waitForFrame);
        }
      };
      waitForFrame();
    },
  };
})();
