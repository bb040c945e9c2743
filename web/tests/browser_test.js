#!/usr/bin/env node
'use strict';
// The page's tests in a real, headless Chromium, driven over the DevTools protocol (cdp.js).
//
//   node web/tests/browser_test.js [--site DIR] [--desktop PROGRAM] [--out DIR] [--only REGEX]
//   node web/tests/browser_test.js --screenshot [FILE]
//
// --site     the built page (default: build-web/site of this source tree, or $PANGEO_SITE)
// --desktop  the desktop program, for the lettered pictures the page is measured against
//            (default: build/src/pangeo, or $PANGEO_DESKTOP)
// --unlettered  the desktop's export without its lettering (tools/unlettered), the pictures the
//            page's map must agree with (default: build/tools/unlettered/unlettered, or
//            $PANGEO_UNLETTERED)
// --out      where pictures of failed comparisons go (default: build-web/browser-test)
// --only     runs the tests whose names match
// --screenshot  takes the README's picture of the page (default docs/web-page.png) and nothing else
// --profile  also profiles the page's JavaScript while it plays and prints where the time goes
//
// Each test opens its own tab, in a browser context of its own, and fails on any console error,
// uncaught exception, dialog, crash, or network request outside the page's folder. It prints
// figures as it goes (time to the first map, agreement with the desktop, frame rate).

const { execFile, execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { launch } = require('./cdp');
const png = require('./png');

const TOP = path.resolve(__dirname, '..', '..');

// The three plate models and how far back each reaches (the desktop's catalogue).
const MODELS = { matthews2016: 410, merdith2021: 1000, paleomap: 750 };
// What a browser may download for the page and all three models, gzip-compressed.
const BUDGET_BYTES = 3 * 1000 * 1000;
// The share of pixels that must agree with the desktop's export, each channel within TOLERANCE.
const MIN_AGREEMENT = 0.99;
const TOLERANCE = 8;
// The page must answer within this after a hostile address.
const ANSWER_MS = 1000;
const PLAY_SECONDS = 3;

// ---------------------------------------------------------------------------------------------
// Arguments

function parseArgs(argv) {
  const args = {
    site: process.env.PANGEO_SITE || path.join(TOP, 'build-web', 'site'),
    desktop: process.env.PANGEO_DESKTOP || path.join(TOP, 'build', 'src', 'pangeo'),
    unlettered: process.env.PANGEO_UNLETTERED ||
      path.join(TOP, 'build', 'tools', 'unlettered', 'unlettered'),
    out: path.join(TOP, 'build-web', 'browser-test'),
    only: null,
    screenshot: null,
    profile: false,
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--site') args.site = path.resolve(value());
    else if (a === '--desktop') args.desktop = path.resolve(value());
    else if (a === '--unlettered') args.unlettered = path.resolve(value());
    else if (a === '--out') args.out = path.resolve(value());
    else if (a === '--only') args.only = new RegExp(value(), 'i');
    else if (a === '--profile') args.profile = true;
    else if (a === '--screenshot') {
      args.screenshot = argv[i + 1] && !argv[i + 1].startsWith('--')
        ? path.resolve(argv[++i])
        : path.join(TOP, 'docs', 'web-page.png');
    } else throw new Error(`unknown argument ${a}`);
  }
  return args;
}

// ---------------------------------------------------------------------------------------------
// A static server of the site folder on 127.0.0.1, on a port the system picks

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
  '.bin': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
};

function serve(root) {
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      res.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// ---------------------------------------------------------------------------------------------
// A tab, with everything it does recorded

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function withTimeout(promise, ms, what) {
  let timer;
  return Promise.race([
    promise,
    new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms);
    }),
  ]).finally(() => clearTimeout(timer));
}

const KEYS = {
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
  PageUp: { key: 'PageUp', code: 'PageUp', keyCode: 33 },
  PageDown: { key: 'PageDown', code: 'PageDown', keyCode: 34 },
  Home: { key: 'Home', code: 'Home', keyCode: 36 },
  End: { key: 'End', code: 'End', keyCode: 35 },
  Space: { key: ' ', code: 'Space', keyCode: 32, text: ' ' },
};
for (let d = 1; d <= 5; d++) KEYS[d] = { key: String(d), code: `Digit${d}`, keyCode: 48 + d, text: String(d) };

// The desktop explorer's five presets, on the keys 1 to 5 (presets() in ExplorerWindow.cpp).
const PRESET_AGES = [0, 65, 135, 200, 225];

// Languages as a browser announces them.
const LOCALES = { en: ['en-US', 'en-US,en'], de: ['de-DE', 'de-DE,de'], es: ['es-ES', 'es-ES,es'] };

// A script every page runs first: notes when the page said its first map was drawn.
const NOTE_READY = `(() => {
  const look = () => {
    if (window.pangeo && window.pangeo.ready) {
      window.pangeo.ready.then(() => { window.__pangeoReadyAt = performance.now(); });
    } else setTimeout(look, 2);
  };
  look();
})();`;

class Tab {
  constructor(browser, session, folder) {
    this.browser = browser;
    this.session = session;
    this.folder = folder; // the prefix every request must have
    this.problems = [];
    this.consoleLines = [];
    this.requests = [];
    this.dialogs = [];
    const s = session;
    s.on('Runtime.consoleAPICalled', ({ type, args }) => {
      const text = args.map((a) => (a.value !== undefined ? String(a.value) : a.description || a.type)).join(' ');
      this.consoleLines.push(`${type}: ${text}`);
      if (type === 'error' || type === 'assert') this.problems.push(`console.${type}: ${text}`);
    });
    s.on('Runtime.exceptionThrown', ({ exceptionDetails: d }) => {
      this.problems.push(`uncaught exception: ${(d.exception && d.exception.description) || d.text}`);
    });
    s.on('Log.entryAdded', ({ entry }) => {
      if (entry.level === 'error') {
        // Chromium asks for /favicon.ico itself when the page names no icon of its own.
        const hint = entry.url && entry.url.endsWith('/favicon.ico') ? '; the page names no icon' : '';
        this.problems.push(`${entry.source} error: ${entry.text}${entry.url ? ` (${entry.url}${hint})` : ''}`);
      }
    });
    s.on('Network.requestWillBeSent', ({ request }) => {
      this.requests.push(request.url);
      if (!this.allowed(request.url)) {
        this.problems.push(`request outside the page's folder: ${request.url.slice(0, 200)}`);
      }
    });
    s.on('Page.javascriptDialogOpening', ({ type, message }) => {
      this.dialogs.push(message);
      this.problems.push(`a ${type} dialog opened: ${message}`);
      s.send('Page.handleJavaScriptDialog', { accept: false }).catch(() => {});
    });
    s.on('Inspector.targetCrashed', () => this.problems.push('the page crashed'));
  }

  allowed(url) {
    return url.startsWith(this.folder) || url.startsWith('data:') || url.startsWith('blob:');
  }

  static async open(browser, folder, { lang = 'en', width = 1280, height = 800 } = {}) {
    const session = await browser.newPage();
    const tab = new Tab(browser, session, folder);
    const s = session;
    await Promise.all(['Page', 'Runtime', 'Log', 'Network', 'Inspector'].map((d) => s.send(`${d}.enable`)));
    await s.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: 1, mobile: false,
    });
    const [locale, acceptLanguage] = LOCALES[lang];
    await s.send('Emulation.setUserAgentOverride', { userAgent: browser.userAgent, acceptLanguage });
    await s.send('Emulation.setLocaleOverride', { locale });
    await s.send('Page.addScriptToEvaluateOnNewDocument', { source: NOTE_READY });
    return tab;
  }

  // Opens url and waits until the page says its first map is drawn.
  async goto(url, ms = 15000) {
    const shown = url.length > 120 ? `${url.slice(0, 120)}...` : url;
    const loaded = this.session.waitFor('Page.loadEventFired', ms).catch(() => {
      throw new Error(`${shown} did not finish loading within ${ms} ms (a hang?)`);
    });
    const { errorText } = await this.session.send('Page.navigate', { url });
    if (errorText) throw new Error(`cannot open ${shown}: ${errorText}`);
    await loaded;
    await this.ready(ms);
  }

  async reload(ms = 15000) {
    const loaded = this.session.waitFor('Page.loadEventFired', ms);
    await this.session.send('Page.reload', { ignoreCache: true });
    await loaded;
    await this.ready(ms);
  }

  ready(ms) {
    return this.eval(`(async () => {
      if (!window.pangeo) throw new Error('the page has no window.pangeo');
      await window.pangeo.ready;
      return true;
    })()`, ms);
  }

  // The value of a JavaScript expression in the page (promises awaited).
  async eval(expression, ms = 5000) {
    const r = await withTimeout(
      this.session.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true }),
      ms, `the page, asked ${expression.trim().split('\n')[0].slice(0, 80)}`);
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(`${expression.slice(0, 80)}: ${(d.exception && d.exception.description) || d.text}`);
    }
    return r.result.value;
  }

  state(ms = 5000) {
    return this.eval('window.pangeo.state()', ms);
  }

  messages() {
    return this.eval('window.pangeo.messages()');
  }

  async key(name) {
    const k = KEYS[name];
    if (!k) throw new Error(`no key ${name}`);
    const common = { key: k.key, code: k.code, windowsVirtualKeyCode: k.keyCode, nativeVirtualKeyCode: k.keyCode };
    await this.session.send('Input.dispatchKeyEvent', {
      type: k.text ? 'keyDown' : 'rawKeyDown', text: k.text, unmodifiedText: k.text, ...common,
    });
    await this.session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
  }

  insertText(text) {
    return this.session.send('Input.insertText', { text });
  }

  // Waits for n frames of the page to pass.
  frames(n = 2) {
    return this.eval(`new Promise((done) => {
      let left = ${n};
      const step = () => (--left > 0 ? requestAnimationFrame(step) : done(true));
      requestAnimationFrame(step);
    })`);
  }

  // The element as it is on the screen, decoded to RGBA.
  async shot(selector) {
    const rect = await this.eval(`(() => {
      const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    })()`);
    const { data } = await this.session.send('Page.captureScreenshot', {
      format: 'png', clip: { ...rect, scale: 1 }, captureBeyondViewport: false,
    });
    return png.decode(Buffer.from(data, 'base64'));
  }

  // Polls fn until it returns something truthy; fails with what() after ms.
  async until(fn, ms, what) {
    const end = Date.now() + ms;
    let last;
    for (;;) {
      last = await fn();
      if (last) return last;
      if (Date.now() > end) throw new Error(typeof what === 'function' ? await what() : what);
      await sleep(50);
    }
  }

  close() {
    return this.browser.closePage(this.session);
  }
}

// ---------------------------------------------------------------------------------------------
// Comparing pictures

// Shares of pixels equal in all four channels, and within `tolerance` levels in each.
function agreement(a, b, tolerance = TOLERANCE) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  let equal = 0;
  let close = 0;
  const n = a.width * a.height;
  const diff = new Uint8Array(n * 4);
  for (let p = 0; p < n * 4; p += 4) {
    let worst = 0;
    for (let c = 0; c < 4; c++) worst = Math.max(worst, Math.abs(a.rgba[p + c] - b.rgba[p + c]));
    if (worst === 0) equal++;
    if (worst <= tolerance) close++;
    // The difference picture: agreeing pixels pale, the others red by how far apart.
    const grey = 128 + (a.rgba[p] + a.rgba[p + 1] + a.rgba[p + 2]) / 6;
    diff[p] = worst <= tolerance ? grey : 255;
    diff[p + 1] = diff[p + 2] = worst <= tolerance ? grey : 255 - Math.min(255, worst * 2);
    diff[p + 3] = 255;
  }
  return { equal: equal / n, close: close / n, diff: { width: a.width, height: a.height, rgba: diff } };
}

const pct = (x) => `${(100 * x).toFixed(2)}%`;

// A picture the page renders for a request, as {width, height, rgba}.
async function renderInPage(tab, request) {
  const r = await tab.eval(`(async () => {
    const r = await window.pangeo.renderPixels(${JSON.stringify(request)});
    if (!r || !r.rgba) throw new Error('renderPixels gave no pixels');
    const bytes = new Uint8Array(r.rgba.buffer, r.rgba.byteOffset, r.rgba.length);
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return { width: r.width, height: r.height, data: btoa(s), captions: r.captions };
  })()`, 60000);
  const rgba = new Uint8Array(Buffer.from(r.data, 'base64'));
  if (rgba.length !== r.width * r.height * 4) {
    throw new Error(`renderPixels: ${rgba.length} bytes for ${r.width}x${r.height}`);
  }
  return { width: r.width, height: r.height, rgba, captions: r.captions };
}

// The desktop's export of the same request: by the program itself (`pangeo --export`), or by
// tools/unlettered, which writes the same file without the names and the captions' text. In
// English unless the request has a `lang`, with a second model outlined where it has a `compare`.
function exportFromDesktop(program, request, file) {
  const lettered = path.basename(program).startsWith('pangeo');
  const args = [...(lettered ? ['--export'] : []), file, '--model', request.model, '--age', String(request.age),
    '--view', request.view, '--centre', String(request.centre), '--size',
    `${request.width}x${request.height}`, ...(request.compare ? ['--compare', request.compare] : [])];
  const lang = request.lang || 'en';
  return new Promise((resolve, reject) => {
    execFile(program, args, {
      // Offscreen, and away from the user's own settings.
      env: {
        ...process.env, QT_QPA_PLATFORM: 'offscreen', LANGUAGE: lang,
        LC_ALL: lang === 'en' ? 'C.UTF-8' : `${lang}_${lang.toUpperCase()}.UTF-8`,
        XDG_CONFIG_HOME: path.dirname(file),
      },
      timeout: 120000,
    }, (err, stdout, stderr) => {
      if (err) reject(new Error(`${path.basename(program)} ${args.join(' ')}: ${stderr || err.message}`));
      else resolve(png.decode(fs.readFileSync(file)));
    });
  });
}

// ---------------------------------------------------------------------------------------------
// The tests

const tests = [];
const test = (name, fn, timeout = 60000) => tests.push({ name, fn, timeout });
const figures = [];
const figure = (text) => {
  figures.push(text);
  console.log(`#   ${text}`);
};

function assert(condition, message) {
  if (!condition) throw new Error(typeof message === 'function' ? message() : message);
}

const near = (a, b, eps = 0.01) => Math.abs(a - b) <= eps;

async function checkLoaded(t, tab, how) {
  const s = await tab.state();
  assert(s && MODELS[s.model] !== undefined, `${how}: state().model is ${JSON.stringify(s && s.model)}`);
  assert(Number.isFinite(s.age) && s.age >= 0 && s.age <= MODELS[s.model], `${how}: age ${s.age}`);
  assert(['map', 'world', 'globe'].includes(s.view), `${how}: view ${s.view}`);
  assert(s.lang === 'en', `${how}: language ${s.lang} in an English browser`);
  const missing = await tab.eval(`['map','model','age','age-slider','play','view','search',
    'search-results','compare','tracks','save-png','copy-link','messages']
    .filter((id) => !document.getElementById(id))`);
  assert(missing.length === 0, `${how}: no element #${missing.join(', #')}`);
  const map = await tab.eval(`(() => {
    const m = document.getElementById('map');
    return { tag: m.tagName, role: m.getAttribute('role'), tabIndex: m.tabIndex };
  })()`);
  assert(map.tag === 'CANVAS' && map.role === 'img' && map.tabIndex >= 0,
    `${how}: #map is a ${map.tag} of role ${map.role} and tab index ${map.tabIndex}, not a focusable canvas of role img`);
  const label = await tab.eval(`document.getElementById('map').getAttribute('aria-label') || ''`);
  assert(label.includes(String(Math.round(s.age))), `${how}: the map's label "${label}" does not say the age ${s.age}`);
  assert(tab.requests.length > 0, `${how}: no request recorded at all`);
  const at = await tab.eval('window.__pangeoReadyAt');
  if (at !== undefined) figure(`${how}: first map drawn ${Math.round(at)} ms after the navigation began`);
}

test('loads from a local server, with nothing fetched from outside its folder', async (t) => {
  const tab = await t.open();
  await tab.goto(`${t.base}index.html`);
  await checkLoaded(t, tab, 'http');
});

test('loads straight from disk (file://)', async (t) => {
  const tab = await t.open({ folder: t.fileBase });
  await tab.goto(`${t.fileBase}index.html`);
  await checkLoaded(t, tab, 'file://');
});

test('the page and its models fit the download budget', async (t) => {
  let raw = 0;
  let packed = 0;
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else {
        const bytes = fs.readFileSync(p);
        raw += bytes.length;
        packed += zlib.gzipSync(bytes, { level: 9 }).length;
      }
    }
  };
  walk(t.args.site);
  figure(`download: ${(raw / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB gzip-compressed`);
  assert(packed <= BUDGET_BYTES, `${packed} bytes compressed, more than ${BUDGET_BYTES}`);
});

test('search folds and knows aliases', async (t) => {
  const tab = await t.open();
  await tab.goto(`${t.base}index.html`);
  for (const [query, expected] of [['St Petersburg', 'Saint Petersburg'], ['zurich', 'Zürich']]) {
    await tab.eval(`(() => {
      const s = document.getElementById('search');
      s.value = '';
      s.dispatchEvent(new Event('input', { bubbles: true }));
      s.focus();
      return true;
    })()`);
    await tab.insertText(query);
    const results = () => tab.eval(`[...document.querySelectorAll('#search-results button')]
      .map((b) => b.textContent.trim())`);
    await tab.until(async () => (await results()).some((r) => r.includes(expected)), 3000,
      async () => `"${query}" found ${JSON.stringify(await results())}, not "${expected}"`);
  }
});

test("a pin's track is drawn, and the address brings it back", async (t) => {
  const tab = await t.open();
  await tab.goto(`${t.base}index.html#model=matthews2016&age=200&view=map&centre=30,0`);
  // A pin as a pupil drops it: from the list of places.
  await tab.eval(`document.getElementById('search').focus(), true`);
  await tab.insertText('Saint Petersburg');
  const button = `[...document.querySelectorAll('#search-results button')]
    .find((b) => b.textContent.includes('Saint Petersburg'))`;
  await tab.until(() => tab.eval(`!!${button}`), 3000, 'no "Saint Petersburg" among the places found');
  await tab.eval(`${button}.click(), true`);
  await tab.until(async () => (await tab.state()).pins.length === 1, 2000, 'choosing the place set no pin');
  assert(!(await tab.state()).tracks, 'tracks are on without being asked for');
  await tab.frames(3);
  const without = await tab.shot('#map');
  await tab.eval(`document.getElementById('tracks').click(), true`);
  await tab.until(async () => (await tab.state()).tracks, 2000, 'clicking #tracks did not turn tracks on');
  await tab.frames(3);
  const withTracks = await tab.shot('#map');
  const a = agreement(without, withTracks, 0);
  const changed = Math.round((1 - a.equal) * without.width * without.height);
  figure(`the track of Saint Petersburg over 200 Myr changed ${changed} pixels of the map`);
  assert(changed >= 50, `turning tracks on changed ${changed} pixels of the map`);

  // The address the page wrote, opened afresh, shows the same map: pin, track and all.
  const hash = await tab.eval('location.hash');
  assert(/tracks=1/.test(hash) && /pin=/.test(hash), `the address does not keep the pin and its track: ${hash}`);
  const again = await t.open();
  await again.goto(`${t.base}index.html${hash}`);
  assert((await again.state()).tracks, `tracks=1 in the address did not turn tracks on: ${hash}`);
  await again.frames(3);
  // The track covers little of the map: the pictures must agree on nearly all the pixels that
  // the track changed, not merely on most of the map.
  const fromAddress = agreement(await again.shot('#map'), withTracks, TOLERANCE);
  const apart = Math.round((1 - fromAddress.close) * without.width * without.height);
  if (apart > changed / 10) {
    fs.mkdirSync(t.args.out, { recursive: true });
    fs.writeFileSync(path.join(t.args.out, 'track-from-address-diff.png'), png.encode(fromAddress.diff));
  }
  assert(apart <= changed / 10, `the map opened from ${hash} differs from the one it was written ` +
    `for in ${apart} pixels, the track changed ${changed} (the difference is in ${t.args.out})`);
});

test('keys step through time, jump to the presets and play', async (t) => {
  const tab = await t.open();
  await tab.goto(`${t.base}index.html#model=matthews2016&age=100&view=map`);
  const age = async () => (await tab.state()).age;
  assert((await age()) === 100, `age=100 in the address gave ${await age()}`);
  await tab.eval(`document.getElementById('map').focus(), document.activeElement.id`);
  const oldest = MODELS.matthews2016;
  for (const [key, expected] of [['Left', 101], ['Right', 100], ['PageUp', 110], ['PageDown', 100],
    ['End', 0], ['Right', 0], ['Home', oldest], ['Left', oldest], ['PageDown', oldest - 10],
    ...[3, 1, 5, 2, 4].map((d) => [String(d), PRESET_AGES[d - 1]])]) {
    await tab.key(key);
    await tab.until(async () => near(await age(), expected), 1000,
      async () => `${key}: age ${await age()}, not ${expected}`);
  }

  await tab.key('Space');
  await tab.until(async () => (await tab.state()).playing, 1000, 'Space did not start playing');
  const before = await age();
  await tab.until(async () => (await age()) !== before, 3000, `playing, the age stayed ${before}`);
  await tab.key('Space');
  await tab.until(async () => !(await tab.state()).playing, 1000, 'Space did not stop playing');
  const stopped = await age();
  await sleep(300);
  assert((await age()) === stopped, 'the age still changes after playing stopped');

  // In a text field the keys are the field's.
  await tab.eval(`document.getElementById('search').focus(), true`);
  await tab.key('Left');
  await tab.key('Space');
  await sleep(200);
  const s = await tab.state();
  assert(s.age === stopped && !s.playing, `keys typed into the search box moved the map (${s.age}, playing ${s.playing})`);
});

test('a place of a link written by hand stands on its land', async (t) => {
  // Sydney's position rounded as an atlas gives it lies just off the coast: the link's pin is the
  // place of the list, found on its land as the desktop finds it (57 S, 102 E at 200 Ma), not a
  // point at sea.
  const tab = await t.open();
  await tab.goto(`${t.base}index.html#model=matthews2016&age=200&pin=-33.87,151.21,Sydney`);
  let listed = '';
  await tab.until(async () => {
    listed = await tab.eval(
      `[...document.querySelectorAll('#pins li')].map((li) => li.textContent).join(' / ')`);
    return /Sydney/.test(listed);
  }, 3000, () => `no pin listed: ${listed}`);
  assert(/57°S, 102°E/.test(listed), `the link's Sydney is not where the desktop puts it: ${listed}`);
});

test('the address restores model, age, view, centre and pins after a reload', async (t) => {
  const tab = await t.open();
  const frag = 'model=merdith2021&age=321&view=globe&centre=40,10' +
    '&pin=59.94,30.31,Saint%20Petersburg&pin=-33.87,151.21,Sydney%20%26%20%C3%BC&tracks=1';
  await tab.goto(`${t.base}index.html#${frag}`);
  const s = await tab.state();
  const expect = (cond, what) => assert(cond, () => `${what}: state ${JSON.stringify(s)}`);
  expect(s.model === 'merdith2021' && s.age === 321 && s.view === 'globe', 'model, age, view');
  expect(near(s.centre[0], 40) && near(s.centre[1], 10), 'centre');
  expect(s.tracks === true, 'tracks');
  expect(s.pins.length === 2 && s.pins[0].name === 'Saint Petersburg' &&
    s.pins[1].name === 'Sydney & ü' && near(s.pins[1].lat, -33.87) && near(s.pins[1].lon, 151.21), 'pins');

  // Changed on the page, the address follows, and a reload brings back the changed state.
  await tab.eval(`document.getElementById('map').focus(), true`);
  await tab.key('Left');
  await tab.until(async () => (await tab.state()).age === 322, 1000, 'Left did not make it 322');
  await tab.until(async () => /age=322(&|$)/.test(await tab.eval('location.hash')), 1000,
    async () => `the address did not follow the age: ${await tab.eval('location.hash')}`);
  const changed = await tab.state();
  await tab.reload();
  const back = await tab.state();
  for (const k of ['model', 'age', 'view', 'tracks']) {
    assert(back[k] === changed[k], `after the reload ${k} is ${back[k]}, was ${changed[k]}`);
  }
  assert(near(back.centre[0], changed.centre[0]) && near(back.centre[1], changed.centre[1]),
    `after the reload the centre is ${back.centre}, was ${changed.centre}`);
  assert(JSON.stringify(back.pins.map((p) => [p.name, p.lat.toFixed(2), p.lon.toFixed(2)])) ===
    JSON.stringify(changed.pins.map((p) => [p.name, p.lat.toFixed(2), p.lon.toFixed(2)])),
    `after the reload the pins are ${JSON.stringify(back.pins)}`);

  // A new fragment on the open page is read at once.
  await tab.eval(`location.hash = 'model=paleomap&age=50&view=map&centre=-30,0'`);
  await tab.until(async () => {
    const n = await tab.state();
    return n.model === 'paleomap' && n.age === 50 && n.view === 'map' && near(n.centre[0], -30);
  }, 2000, async () => `after a hashchange the state is ${JSON.stringify(await tab.state())}`);
});

// Whether two boxes [x, y, width, height] overlap by more than a touch.
function boxesOverlap(a, b) {
  const eps = 1e-6;
  return a[0] + eps < b[0] + b[2] && b[0] + eps < a[0] + a[2] &&
    a[1] + eps < b[1] + b[3] && b[1] + eps < a[1] + a[3];
}

test('the names of continents and oceans are lettered clear of one another and of the pins', async (t) => {
  // Towns of Laurasia, pinned where its name and the Tethys's would go.
  const towns = [[51.51, -0.13, 'London'], [48.86, 2.35, 'Paris'], [52.52, 13.4, 'Berlin'],
    [40.42, -3.7, 'Madrid'], [41.9, 12.5, 'Rome'], [40.71, -74.01, 'New York'],
    [41.88, -87.63, 'Chicago'], [43.65, -79.38, 'Toronto'], [45.5, -73.57, 'Montreal'],
    [59.91, 10.75, 'Oslo'], [59.33, 18.07, 'Stockholm'], [55.76, 37.62, 'Moscow'],
    [38.72, -9.14, 'Lisbon'], [29.76, -95.37, 'Houston'], [33.75, -84.39, 'Atlanta'],
    [41.01, 28.98, 'Istanbul'], [30.04, 31.24, 'Cairo'], [35.69, 51.39, 'Tehran']];
  const pins = towns.map(([lat, lon, name]) => `&pin=${lat},${lon},${encodeURIComponent(name)}`).join('');
  const frag = 'model=matthews2016&age=200&view=map&centre=0,0';
  let tab;
  // Each address in a tab of its own: a new fragment alone would not load the page again.
  const lettered = async (fragment, lang) => {
    tab = await t.open();
    await tab.goto(`${t.base}index.html#${fragment}${lang ? `&lang=${lang}` : ''}`);
    // The names are placed again once the page's type has loaded.
    await tab.until(() => tab.eval('document.fonts.check(\'bold 10px "Liberation Sans"\') && ' +
      'document.fonts.check(\'italic 10px "Liberation Sans"\')'), 5000, 'the type did not load');
    await sleep(300);
    return tab.eval('window.pangeo.lettering()');
  };
  const bare = await lettered(frag);
  const texts = bare.names.map((n) => n.text);
  for (const name of ['LAURASIA', 'GONDWANALAND', 'TETHYS\nSEA']) {
    assert(texts.includes(name), `${JSON.stringify(name)} not lettered at 200 Ma: ${JSON.stringify(texts)}`);
  }
  const map = await tab.eval(`(() => { const b = document.getElementById('map').getBoundingClientRect();
    return [b.width, b.height]; })()`);
  const check = (l, what) => {
    for (const n of l.names) {
      assert(n.box[2] > 0 && n.box[3] > 0 && n.box[0] >= 0 && n.box[1] >= 0 &&
        n.box[0] + n.box[2] <= map[0] && n.box[1] + n.box[3] <= map[1],
      `${what}: ${JSON.stringify(n)} is not wholly on the map (${map})`);
    }
    for (let i = 0; i < l.names.length; ++i) {
      for (let j = i + 1; j < l.names.length; ++j) {
        assert(!boxesOverlap(l.names[i].box, l.names[j].box),
          `${what}: ${JSON.stringify(l.names[i])} and ${JSON.stringify(l.names[j])} overlap`);
      }
      for (const pin of l.pins) {
        assert(!boxesOverlap(l.names[i].box, pin),
          `${what}: ${JSON.stringify(l.names[i])} covers a pin's mark or name at ${pin}`);
      }
    }
  };
  check(bare, 'no pins');
  const pinned = await lettered(frag + pins);
  assert(pinned.pins.length >= towns.length, `only ${pinned.pins.length} pins' boxes on the map`);
  check(pinned, `${towns.length} pins`);
  const moved = pinned.names.filter((n) => {
    const before = bare.names.find((b) => b.text === n.text);
    return !before || before.box.some((v, i) => Math.abs(v - n.box[i]) > 0.5);
  });
  assert(moved.length > 0 || pinned.names.length < bare.names.length,
    'the pins moved no name and left none out');

  // In the user's language, measured in it.
  for (const lang of ['de', 'es']) {
    const words = t.translations[lang];
    const l = await lettered(frag, lang);
    check(l, lang);
    const want = words['MapNames\u0004TETHYS\nSEA'] || words['TETHYS\nSEA'];
    assert(want && l.names.some((n) => n.text === want),
      `${lang}: ${JSON.stringify(want)} not among ${JSON.stringify(l.names.map((n) => n.text))}`);
  }

  // A picture with names has them; without, it is the frame alone.
  const picture = async (names) => tab.eval(`window.pangeo.renderPixels({ width: 800, height: 450,
    names: ${names} }).then((r) => Array.from(r.rgba))`);
  const withNames = await picture(true);
  const without = await picture(false);
  let changed = 0;
  for (let i = 0; i < withNames.length; i += 4) {
    if (withNames[i] !== without[i] || withNames[i + 1] !== without[i + 1] ||
      withNames[i + 2] !== without[i + 2]) ++changed;
  }
  assert(changed > 2000, `the names changed only ${changed} pixels of the picture`);
});

// The texts a reader meets on the page: text nodes, and labels for screen readers.
const PAGE_TEXTS = `(() => {
  const out = new Set();
  const walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  while (walk.nextNode()) {
    const text = walk.currentNode.textContent.trim();
    if (text) out.add(text);
  }
  for (const e of document.querySelectorAll('[aria-label],[title],[placeholder]')) {
    for (const a of ['aria-label', 'title', 'placeholder']) {
      const v = e.getAttribute(a);
      if (v) out.add(v.trim());
    }
  }
  return [...out];
})()`;

test('German and Spanish under those browser languages', async (t) => {
  const english = await t.open({ lang: 'en' });
  await english.goto(`${t.base}index.html`);
  const shown = new Set(await english.eval(PAGE_TEXTS));
  for (const lang of ['de', 'es']) {
    const words = t.translations[lang];
    // The page's English words the table translates (whole texts, no placeholders).
    const terms = [...shown].filter((s) => typeof words[s] === 'string' && !s.includes('%') &&
      words[s] !== s);
    assert(terms.length >= 3, `only ${terms.length} of the page's English texts are in the ${lang} table: ${terms}`);
    const tab = await t.open({ lang });
    await tab.goto(`${t.base}index.html`);
    const s = await tab.state();
    assert(s.lang === lang, `a ${lang} browser got the page in ${s.lang}`);
    const there = new Set(await tab.eval(PAGE_TEXTS));
    const missing = terms.filter((src) => {
      const all = Object.entries(words).filter(([k, v]) => (k === src || k.endsWith(`|${src}`)) && typeof v === 'string');
      return !all.some(([, v]) => there.has(v));
    });
    assert(missing.length === 0, `in ${lang}, not translated: ${missing.map((m) => `"${m}"`).join(', ')}`);
    figure(`${lang}: ${terms.length} of the page's texts checked, e.g. "${terms[0]}" -> "${words[terms[0]]}"`);
  }
  // The address's lang= wins over the browser's.
  const tab = await t.open({ lang: 'de' });
  await tab.goto(`${t.base}index.html#lang=es`);
  assert((await tab.state()).lang === 'es', 'lang=es in the address did not win over a German browser');
});

const MARKUP = '<img src=x onerror=alert(1)>';
const HOSTILE = [
  { name: 'age=1e308', frag: 'model=matthews2016&age=1e308', ok: (s) => s.age >= 0 && s.age <= 410 },
  { name: 'age=-1e308', frag: 'model=matthews2016&age=-1e308', ok: (s) => s.age >= 0 && s.age <= 410 },
  { name: 'age=NaN', frag: 'model=matthews2016&age=NaN', ok: (s) => Number.isFinite(s.age) },
  { name: 'model=nope', frag: 'model=nope&age=100', ok: (s) => MODELS[s.model] !== undefined },
  { name: 'view=nope', frag: 'view=nope', ok: (s) => ['map', 'world', 'globe'].includes(s.view) },
  {
    name: '10,000 pins',
    frag: Array.from({ length: 10000 }, (_, i) => `pin=${(i % 170) - 85},${(i % 360) - 180},P${i}`).join('&'),
    ok: (s) => s.pins.length <= 50,
  },
  { name: 'markup in a pin name', frag: `pin=10,20,${encodeURIComponent(MARKUP)}`, ok: () => true },
  { name: 'markup as the model', frag: `model=${encodeURIComponent(MARKUP)}`, ok: (s) => MODELS[s.model] !== undefined },
  {
    name: 'centre=NaN,1e9',
    frag: 'view=globe&centre=NaN,1e9',
    ok: (s) => s.centre.every(Number.isFinite) && Math.abs(s.centre[0]) <= 180 && Math.abs(s.centre[1]) <= 90,
  },
];

// Elements a payload could have put into the page.
const INJECTED = `document.querySelectorAll('img,script,iframe,object,embed').length +
  [...document.querySelectorAll('*')].filter((e) =>
    [...e.attributes].some((a) => a.name.startsWith('on'))).length`;

async function checkHostile(tab, c, messagesBefore, injectedBefore) {
  const t0 = Date.now();
  const s = await tab.state(ANSWER_MS);
  const answered = Date.now() - t0;
  assert(c.ok(s), `${c.name}: not refused or clamped: ${JSON.stringify({ ...s, pins: s.pins.length })}`);
  assert(Number.isFinite(s.age) && s.centre.every(Number.isFinite), `${c.name}: ${JSON.stringify(s.centre)}, age ${s.age}`);
  const messages = await tab.messages();
  assert(messages.length > messagesBefore && messages.slice(messagesBefore).every((m) => typeof m === 'string' && m),
    `${c.name}: no message (messages: ${JSON.stringify(messages.slice(-3))})`);
  const onPage = await tab.eval(`document.getElementById('messages').textContent.trim()`);
  assert(onPage, `${c.name}: #messages shows nothing`);
  await sleep(100); // time for an injected image to fail and run its handler
  const injected = await tab.eval(INJECTED);
  assert(injected === injectedBefore, `${c.name}: ${injected - injectedBefore} elements injected`);
  return { answered, messages: messages.length };
}

test('hostile addresses are refused or clamped, with a message', async (t) => {
  const clean = await t.open();
  await clean.goto(`${t.base}index.html`);
  const injectedBefore = await clean.eval(INJECTED);
  const cleanMessages = (await clean.messages()).length;
  let slowest = 0;
  for (const c of HOSTILE) {
    const when = async (how, fn) => {
      try {
        return await fn();
      } catch (e) {
        throw new Error(`${c.name}, ${how}: ${e.message}`);
      }
    };
    // Read at load...
    await when('at load', async () => {
      const tab = await t.open();
      await tab.goto(`${t.base}index.html#${c.frag}`);
      slowest = Math.max(slowest, (await checkHostile(tab, c, 0, injectedBefore)).answered);
      await tab.close();
    });
    // ... and on a page already open.
    await when('on hashchange', async () => {
      const before = (await clean.messages()).length;
      await clean.eval(`location.hash = ${JSON.stringify(c.frag)}, true`);
      await clean.frames(2);
      await checkHostile(clean, c, before, injectedBefore);
    });
  }
  assert((await clean.messages()).length >= cleanMessages + HOSTILE.length, 'messages were lost');
  figure(`hostile addresses: state() answered within ${slowest} ms after each`);
}, 120000);

test('Save as PNG downloads the picture renderPixels gives', async (t) => {
  const tab = await t.open();
  await tab.goto(`${t.base}index.html#model=paleomap&age=100&view=globe&centre=60,10`);
  const dir = fs.mkdtempSync(path.join(t.tmp, 'download-'));
  await t.browser.send('Browser.setDownloadBehavior', {
    behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true,
    browserContextId: tab.session.browserContextId,
  });
  const begun = new Promise((resolve) => {
    const off = t.browser.on('Browser.downloadWillBegin', (e) => {
      off();
      resolve(e);
    });
  });
  const done = new Promise((resolve) => {
    const off = t.browser.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed' || e.state === 'canceled') {
        off();
        resolve(e);
      }
    });
  });
  await tab.eval(`document.getElementById('save-png').click(), true`);
  const { guid, suggestedFilename } = await withTimeout(begun, 10000, 'Save as PNG began no download');
  const progress = await withTimeout(done, 10000, 'the download did not end');
  assert(progress.state === 'completed', `the download was ${progress.state}`);
  assert(/\.png$/i.test(suggestedFilename), `the download is named ${suggestedFilename}`);
  const saved = png.decode(fs.readFileSync(path.join(dir, guid)));
  const s = await tab.state();
  const wanted = await renderInPage(tab, {
    model: s.model, age: s.age, view: s.view, centre: s.centre,
    width: saved.width, height: saved.height, names: true,
  });
  const a = agreement(saved, wanted);
  figure(`Save as PNG: ${suggestedFilename}, ${saved.width}x${saved.height}, ${pct(a.equal)} equal to renderPixels`);
  assert(a.close >= MIN_AGREEMENT, `the saved picture agrees with renderPixels on ${pct(a.close)} only`);
});

test('Copy link copies an address that opens the same map', async (t) => {
  const tab = await t.open();
  await tab.goto(`${t.base}index.html#model=merdith2021&age=480&view=globe&centre=-60,-20` +
    '&pin=47.37,8.54,Z%C3%BCrich&tracks=1');
  await t.browser.send('Browser.grantPermissions', {
    permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'],
    origin: t.base.replace(/\/$/, ''), browserContextId: tab.session.browserContextId,
  });
  await tab.eval(`document.getElementById('map').focus(), true`);
  await tab.key('Left');
  await tab.until(async () => (await tab.state()).age === 481, 1000, 'Left did not make it 481');
  await tab.eval(`document.getElementById('copy-link').click(), true`);
  const link = await tab.until(() => tab.eval('navigator.clipboard.readText().catch(() => "")'),
    3000, 'Copy link put nothing on the clipboard');
  assert(link.startsWith(t.base), `the link ${link} is not the page's`);
  const was = await tab.state();
  const other = await t.open();
  await other.goto(link);
  const now = await other.state();
  for (const k of ['model', 'age', 'view', 'tracks']) {
    assert(now[k] === was[k], `the link opened ${k} ${now[k]}, not ${was[k]}: ${link}`);
  }
  assert(near(now.centre[0], was.centre[0]) && near(now.centre[1], was.centre[1]) &&
    now.pins.length === 1 && now.pins[0].name === 'Zürich', `the link opened ${JSON.stringify(now)}`);
});

const PIXEL_CASES = [];
for (const [model, ages] of Object.entries({
  matthews2016: [0, 150, 400], merdith2021: [0, 250, 900], paleomap: [0, 100, 700],
})) {
  for (const age of ages) {
    for (const view of ['map', 'world', 'globe']) {
      PIXEL_CASES.push({ model, age, view, centre: 20, width: 800, height: 450 });
    }
  }
}
const caseName = (c) => `${c.model}-${c.age}-${c.view}`;

// The desktop's pictures of every case, two programs at a time while the page renders; a
// picture an earlier test exported is read again.
function exportAll(t, program, suffix) {
  const exports = new Map();
  const lanes = [Promise.resolve(), Promise.resolve()];
  PIXEL_CASES.forEach((c, i) => {
    const file = path.join(t.tmp, `${caseName(c)}${suffix}.png`);
    const run = lanes[i % 2].then(() => (fs.existsSync(file)
      ? png.decode(fs.readFileSync(file)) : exportFromDesktop(program, c, file)));
    lanes[i % 2] = run.catch(() => {});
    exports.set(c, run);
  });
  return exports;
}

function keepPictures(t, c, page, desk, diff) {
  fs.mkdirSync(t.args.out, { recursive: true });
  fs.writeFileSync(path.join(t.args.out, `${caseName(c)}-page.png`), png.encode(page));
  fs.writeFileSync(path.join(t.args.out, `${caseName(c)}-desktop.png`), png.encode(desk));
  fs.writeFileSync(path.join(t.args.out, `${caseName(c)}-diff.png`), png.encode(diff));
}

// The map itself: the page's picture without its names against the desktop's export of the same
// request without its lettering (tools/unlettered), so that no difference of text engines is in
// between. Both fit the map as a saved file does, above the captions' room.
test('the page\'s map agrees with the desktop\'s under its lettering', async (t) => {
  const program = t.args.unlettered;
  assert(fs.existsSync(program), `no ${program} (build the target unlettered, or pass --unlettered)`);
  const exports = exportAll(t, program, '-bare');
  const tab = await t.open();
  await tab.goto(`${t.base}index.html`);
  const failed = [];
  for (const c of PIXEL_CASES) {
    const page = await renderInPage(tab, { ...c, centre: [c.centre, 0], names: false });
    const desk = await exports.get(c);
    const a = agreement(page, desk);
    figure(`${caseName(c)}: ${pct(a.equal)} equal, ${pct(a.close)} within ${TOLERANCE} levels`);
    if (a.close < MIN_AGREEMENT) {
      failed.push(`${caseName(c)} (${pct(a.close)})`);
      keepPictures(t, c, page, desk, a.diff);
    }
  }
  assert(failed.length === 0, `${failed.length} of ${PIXEL_CASES.length} maps agree less than ` +
    `${pct(MIN_AGREEMENT)} within ${TOLERANCE} levels: ${failed.join(', ')}; the pictures are in ${t.args.out}`);
}, 600000);

// Where a picture's lettering lies in a box: the smallest box ([left, top, right, bottom],
// pixels) holding every pixel of `box` that differs from the same picture unlettered (`bare`, or
// white where it is null); null where none does.
function inkIn(picture, bare, box) {
  const [x, y, w, h] = box;
  let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
  for (let py = Math.max(0, Math.floor(y)); py < Math.min(picture.height, Math.ceil(y + h)); py++) {
    for (let px = Math.max(0, Math.floor(x)); px < Math.min(picture.width, Math.ceil(x + w)); px++) {
      const p = (py * picture.width + px) * 4;
      let worst = 0;
      for (let c = 0; c < 3; c++) {
        worst = Math.max(worst, Math.abs(picture.rgba[p + c] - (bare ? bare.rgba[p + c] : 255)));
      }
      if (worst <= TOLERANCE) continue;
      left = Math.min(left, px);
      right = Math.max(right, px + 1);
      top = Math.min(top, py);
      bottom = Math.max(bottom, py + 1);
    }
  }
  return right > left ? [left, top, right, bottom] : null;
}

// The share of the pixels of `boxes` ([x, y, width, height] each) within TOLERANCE levels in
// every channel in two pictures.
function closeIn(a, b, boxes) {
  let close = 0, n = 0;
  for (const [x, y, w, h] of boxes) {
    for (let py = Math.max(0, Math.floor(y)); py < Math.min(a.height, Math.ceil(y + h)); py++) {
      for (let px = Math.max(0, Math.floor(x)); px < Math.min(a.width, Math.ceil(x + w)); px++) {
        const p = (py * a.width + px) * 4;
        let worst = 0;
        for (let c = 0; c < 4; c++) worst = Math.max(worst, Math.abs(a.rgba[p + c] - b.rgba[p + c]));
        n++;
        if (worst <= TOLERANCE) close++;
      }
    }
  }
  return n ? close / n : 1;
}

// How far the captions' ink may lie from the desktop's, each edge, in pixels: the two text
// engines place and shade the same letters a little differently.
const CAPTION_SLACK = 3;

// How far the ink of the page's captions lies from the desktop's, the larger at any edge, for
// the age's line and the source's (Infinity where either has none); each picture against its
// own unlettered one (null: against white). Those too far apart are added to `failed`.
function captionsApart(name, page, pageBare, desk, deskBare, failed) {
  return ['age', 'source'].map((which) => {
    const box = page.captions && page.captions[which];
    assert(box, `${name}: the page laid out no ${which} caption`);
    const mine = inkIn(page, pageBare, box), theirs = inkIn(desk, deskBare, box);
    const apart = mine && theirs ? Math.max(...mine.map((v, i) => Math.abs(v - theirs[i]))) : Infinity;
    if (apart > CAPTION_SLACK) {
      failed.push(`${name} ${which}: ink ${JSON.stringify(mine)}, the desktop's ${JSON.stringify(theirs)}`);
    }
    return apart;
  });
}

// The compared models' key: dark pixels (its frame, the swatches' edges and the names; the map
// under its pale box is never as dark) in a box ([x, y, width, height]), as [left, top, right,
// bottom], or null.
function darkIn(picture, [x, y, w, h]) {
  let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
  for (let py = Math.max(0, Math.floor(y)); py < Math.min(picture.height, Math.ceil(y + h)); py++) {
    for (let px = Math.max(0, Math.floor(x)); px < Math.min(picture.width, Math.ceil(x + w)); px++) {
      const p = (py * picture.width + px) * 4;
      if (Math.max(picture.rgba[p], picture.rgba[p + 1], picture.rgba[p + 2]) >= 160) continue;
      left = Math.min(left, px);
      right = Math.max(right, px + 1);
      top = Math.min(top, py);
      bottom = Math.max(bottom, py + 1);
    }
  }
  return right > left ? [left, top, right, bottom] : null;
}

// How far the ink of the page's key lies from the desktop's, the larger at any edge, for its
// frame (looked for a little beyond the page's box) and for each of its rows (a swatch and a
// name, inside the frame, above and below the middle between the rows); those too far apart are
// added to `failed`.
function keyApart(name, page, desk, failed) {
  const key = page.captions && page.captions.key;
  assert(key, `${name}: the page laid out no key of the compared models`);
  const [x, y, w, h] = key.box;
  const reach = CAPTION_SLACK + 1;
  const middle = (key.filledLine[1] + key.filledLine[3] + key.outlinedLine[1]) / 2;
  const parts = {
    frame: [x - reach, y - reach, w + 2 * reach, h + 2 * reach],
    'first row': [x + 2, y + 2, w - 4, middle - y - 2],
    'second row': [x + 2, middle, w - 4, y + h - 2 - middle],
  };
  return Object.entries(parts).map(([part, box]) => {
    const mine = darkIn(page, box), theirs = darkIn(desk, box);
    const apart = mine && theirs ? Math.max(...mine.map((v, i) => Math.abs(v - theirs[i]))) : Infinity;
    if (apart > CAPTION_SLACK) {
      failed.push(`${name} key's ${part}: ink ${JSON.stringify(mine)}, the desktop's ` +
        JSON.stringify(theirs));
    }
    return apart;
  });
}

// Captions in German and Spanish, the source's line naming a second model outlined, and a
// picture so narrow that the line is lettered smaller than the pictures' smallest size to fit:
// the world map and the globe, whose strip the compared models' key stays out of; and the cut
// map, whose key stands in a corner beside the Earth, above the captions.
const CAPTION_CASES = [
  { model: 'matthews2016', compare: 'merdith2021', compared: 'Merdith', age: 150, view: 'world',
    centre: 20, width: 500, height: 300, lang: 'de' },
  { model: 'paleomap', compare: 'matthews2016', compared: 'Matthews', age: 300, view: 'globe',
    centre: 20, width: 110, height: 160, lang: 'es' },
  { model: 'merdith2021', compare: 'paleomap', compared: 'Scotese', age: 300, view: 'map',
    centre: 20, width: 900, height: 700, lang: 'en' },
];

// The whole picture, names and captions, against what `pangeo --export` writes. Past the map
// itself (the test above) the two differ only in their lettering, which the desktop letters with
// Qt's text engine and the page with the browser's: the names are a figure; the captions, laid
// out by the same core, must put their ink where the desktop's is, within a few pixels.
test('the page\'s lettered picture against the desktop\'s export, its captions and the ' +
  'compared models\' key where the desktop letters them', async (t) => {
  const program = t.args.desktop;
  assert(fs.existsSync(program), `no desktop program at ${program} (build it, or pass --desktop)`);
  assert(fs.existsSync(t.args.unlettered),
    `no ${t.args.unlettered} (build the target unlettered, or pass --unlettered)`);
  const exports = exportAll(t, program, '');
  const unlettered = exportAll(t, t.args.unlettered, '-bare');
  const tab = await t.open();
  await tab.goto(`${t.base}index.html`);
  figure('with lettering: where these fall short of the map\'s agreement, the difference is the ' +
    'lettering, drawn by another text engine');
  const failed = [];
  for (const c of PIXEL_CASES) {
    const page = await renderInPage(tab, { ...c, centre: [c.centre, 0], names: true });
    const bare = await renderInPage(tab, { ...c, centre: [c.centre, 0], names: false });
    const desk = await exports.get(c);
    const a = agreement(page, desk);
    const before = failed.length;
    const off = captionsApart(caseName(c), page, bare, desk, await unlettered.get(c), failed);
    if (failed.length > before) keepPictures(t, c, page, desk, a.diff);
    // The captions' boxes alone: lettered, and left blank as the page's picture once was.
    const boxes = [page.captions.age, page.captions.source];
    figure(`  ${caseName(c)}: ${pct(a.equal)} equal, ${pct(a.close)} within ${TOLERANCE} levels; ` +
      `the captions' ink ${off.join(' and ')} px from the desktop's, their boxes ` +
      `${pct(closeIn(page, desk, boxes))} within ${TOLERANCE} levels ` +
      `(${pct(closeIn(bare, desk, boxes))} blank)`);
  }
  for (const c of CAPTION_CASES) {
    const name = `${caseName(c)} in ${c.lang}`;
    const desk = await exportFromDesktop(program, c, path.join(t.tmp, `${caseName(c)}-${c.lang}.png`));
    const other = await t.open({ lang: c.lang });
    await other.goto(`${t.base}index.html#model=${c.model}&compare=${c.compare}&lang=${c.lang}`);
    const page = await renderInPage(other, { ...c, centre: [c.centre, 0], names: true });
    await other.close();
    assert(page.captions && page.captions.sourceText.includes(c.compared),
      `${name}: the source's line ${JSON.stringify(page.captions && page.captions.sourceText)} ` +
      'does not name the compared model');
    // Against the strip's plain white: the world map and the globe stand above it.
    const before = failed.length;
    const off = captionsApart(name, page, null, desk, null, failed);
    // The key of the two models, lettered by each over the map where the core places it.
    const keyOff = keyApart(name, page, desk, failed);
    if (failed.length > before) keepPictures(t, c, page, desk, agreement(page, desk).diff);
    figure(`  ${name}, ${c.width}x${c.height}, ${c.compare} outlined: ` +
      `${JSON.stringify(page.captions.ageText)}, ${JSON.stringify(page.captions.sourceText)} ` +
      `(${page.captions.agePixels} and ${page.captions.sourcePixels} px); ` +
      `the ink ${off.join(' and ')} px from the desktop's; the key's (frame, rows) ` +
      `${keyOff.join(', ')} px, at ${JSON.stringify(page.captions.key.box.map(Math.round))}`);
  }
  assert(failed.length === 0, `the captions' or the key's ink lies more than ${CAPTION_SLACK} ` +
    `px from the desktop's: ${failed.join('; ')}; the pictures are in ${t.args.out}`);
}, 600000);

// A second model outlined: the outline of its land as one, with no line where its terranes abut
// or overlap. Every pixel of the outline's ink lies at the compared land's edge: within a couple of
// pixels of the sea of that model's own map of the same request.
const COMPARE_CASES = [
  { model: 'matthews2016', compare: 'merdith2021', age: 150, view: 'world' },
  { model: 'paleomap', compare: 'matthews2016', age: 300, view: 'globe' },
  { model: 'merdith2021', compare: 'paleomap', age: 0, view: 'map' },
].map((c) => ({ ...c, centre: 20, width: 800, height: 450 }));
const OUTLINE_REACH = 2; // pixels from the compared land's sea

test('a compared model is outlined along its coasts alone', async (t) => {
  const failed = [];
  const plain = await t.open();
  await plain.goto(`${t.base}index.html`);
  for (const c of COMPARE_CASES) {
    const name = `${caseName(c)} outlined by ${c.compare}`;
    const tab = await t.open();
    await tab.goto(`${t.base}index.html#model=${c.model}&compare=${c.compare}`);
    // The compared model is read after the first map: wait until it is outlined.
    for (let tries = 0; ; ++tries) {
      const now = await tab.eval(`window.pangeo.state().compare`);
      if (now === c.compare) break;
      assert(tries < 100, `${name}: the page never outlined ${c.compare} (it says ${now})`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const request = { ...c, centre: [c.centre, 0], names: false };
    const outlined = await renderInPage(tab, request);
    await tab.close();
    const bare = await renderInPage(plain, request);
    const own = await renderInPage(plain, { ...request, model: c.compare });
    const { width, height } = bare;
    const at = (img, i) => [img.rgba[4 * i], img.rgba[4 * i + 1], img.rgba[4 * i + 2]];
    // The compared model's sea and coast, in its own map: bluer than red, or the coast's dark ink
    // (a rift narrower than the coast is all ink). The surround beyond the map's edge counts as
    // its sea: a land cut by the edge ends there.
    const sea = (i) => {
      const [r, g, b] = at(own, i);
      return b > r || Math.max(r, g, b) < 128 || (r === g && g === b);
    };
    // Where the captions are lettered, their lines name the compared model too: only the map is
    // looked at.
    const captions = outlined.captions ? [outlined.captions.age, outlined.captions.source] : [];
    const inCaptions = (x, y) => captions.some(([bx, by, bw, bh]) => x >= bx - 1 && y >= by - 1 &&
      x <= bx + bw + 1 && y <= by + bh + 1);
    let ink = 0, inland = 0;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const i = y * width + x;
        const [r, g, b] = at(outlined, i), [r0, g0, b0] = at(bare, i);
        if ((r === r0 && g === g0 && b === b0) || inCaptions(x, y)) continue;
        ++ink;
        let near = false;
        for (let dy = -OUTLINE_REACH; dy <= OUTLINE_REACH && !near; ++dy) {
          for (let dx = -OUTLINE_REACH; dx <= OUTLINE_REACH && !near; ++dx) {
            const xx = x + dx, yy = y + dy;
            near = xx < 0 || yy < 0 || xx >= width || yy >= height || sea(yy * width + xx);
          }
        }
        if (!near) ++inland;
      }
    }
    figure(`${name}: ${ink} pixels of outline, ${inland} of them inland`);
    assert(ink > 1000, `${name}: no outline drawn (${ink} pixels changed)`);
    if (inland > ink / 200) failed.push(`${name} (${inland} of ${ink})`);
  }
  await plain.close();
  assert(failed.length === 0, `the outline runs inland, more than ${OUTLINE_REACH} px from the ` +
    `compared model's sea: ${failed.join(', ')}`);
}, 600000);

test('frame rate while playing at 1920x1080 (a figure)', async (t) => {
  const tab = await t.open({ width: 1920, height: 1080 });
  await tab.goto(`${t.base}index.html#model=merdith2021&age=1000&view=map`);
  await tab.eval(`document.getElementById('map').focus(), true`);
  await tab.key('Space');
  await tab.until(async () => (await tab.state()).playing, 1000, 'Space did not start playing');
  if (t.args.profile) {
    await tab.session.send('Profiler.enable');
    await tab.session.send('Profiler.start');
  }
  // The first seconds of play, and the same span once the browser has compiled the engine's hot
  // code at its optimising tier (which it does in the background while the map plays).
  const spans = [];
  for (const [what, wait] of [['from the start', 0], ['after 6 s of play', 6 - PLAY_SECONDS]]) {
    await sleep(wait * 1000);
    const start = await tab.eval('performance.now()');
    await sleep(PLAY_SECONDS * 1000);
    const end = await tab.eval('performance.now()');
    spans.push([what, (await tab.eval('window.pangeo.frameTimes()')).filter((x) => x >= start && x <= end)]);
  }
  if (t.args.profile) {
    const { profile } = await tab.session.send('Profiler.stop');
    for (const line of summariseProfile(profile)) figure(`  ${line}`);
  }
  await tab.key('Space');
  for (const [what, times] of spans) {
    assert(times.length >= 2, `${times.length} frames drawn in ${PLAY_SECONDS} s of playing`);
    const gaps = times.slice(1).map((x, i) => x - times[i]).sort((a, b) => a - b);
    const fps = (times.length - 1) / ((times[times.length - 1] - times[0]) / 1000);
    const p95 = gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * 0.95))];
    figure(`playing at 1920x1080, ${what}: ${fps.toFixed(1)} frames a second, p95 gap ` +
      `${p95.toFixed(1)} ms, longest ${gaps[gaps.length - 1].toFixed(1)} ms (${times.length} frames)`);
  }
});

// The functions that took the most of a CPU profile's samples, as lines to print.
function summariseProfile(profile, count = 12) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const total = profile.samples.length;
  for (const id of profile.samples) {
    const { callFrame: f } = byId.get(id);
    const where = `${f.functionName || '(anonymous)'} ${f.url ? `${path.basename(f.url.split('#')[0])}:${f.lineNumber + 1}` : ''}`.trim();
    self.set(where, (self.get(where) || 0) + 1);
  }
  let wasm = 0;
  for (const [where, n] of self) if (where.startsWith('wasm-function[')) wasm += n;
  return [`where the page's time went while playing (${total} samples, self time; ` +
    `${pct(wasm / total)} in WebAssembly functions in all):`,
    ...[...self].sort((a, b) => b[1] - a[1]).slice(0, count)
      .map(([where, n]) => `${pct(n / total).padStart(7)}  ${where}`)];
}

// ---------------------------------------------------------------------------------------------
// Running

async function screenshot(browser, base, file) {
  const tab = await Tab.open(browser, base, { width: 1280, height: 800 });
  await tab.goto(`${base}index.html#model=matthews2016&age=200&view=map&centre=20,0` +
    '&pin=59.94,30.31,Saint%20Petersburg&pin=-33.87,151.21,Sydney&tracks=1');
  await tab.frames(5);
  const { data } = await tab.session.send('Page.captureScreenshot', { format: 'png' });
  const bytes = Buffer.from(data, 'base64');
  const { width, height } = png.decode(bytes);
  assert(width === 1280 && height === 800, `the screenshot is ${width}x${height}`);
  fs.writeFileSync(file, bytes);
  if (tab.problems.length) throw new Error(tab.problems.join('\n'));
  await tab.close();
  console.log(`wrote ${path.relative(process.cwd(), file)} (${width}x${height})`);
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const site = fs.realpathSync(args.site);
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no index.html in ${site}`);
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const fileBase = `file://${site}/`;
  const browser = await launch();
  // Interrupted, the browser ends with the runner.
  for (const signal of ['SIGINT', 'SIGTERM']) {
    process.once(signal, () => {
      try {
        process.kill(-browser.child.pid, 'SIGKILL');
      } catch {}
      process.exit(130);
    });
  }
  browser.userAgent = (await browser.send('Browser.getVersion')).userAgent;
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'pangeo-browser-test-'));
  let failures = 0;
  try {
    if (args.screenshot) {
      await screenshot(browser, base, args.screenshot);
      return 0;
    }
    const translations = JSON.parse(execFileSync('python3', [path.join(TOP, 'web', 'tools', 'ts2js.py')])
      .toString().replace(/^window\.PANGEO_TR = /, '').replace(/;\s*$/, ''));
    const chosen = tests.filter((x) => !args.only || args.only.test(x.name));
    console.log(`1..${chosen.length}`);
    for (const [i, x] of chosen.entries()) {
      const tabs = [];
      const t = {
        args, base, fileBase, translations, tmp, browser,
        open: async (o = {}) => {
          const tab = await Tab.open(browser, o.folder || base, o);
          tabs.push(tab);
          return tab;
        },
      };
      const t0 = Date.now();
      let error = null;
      try {
        await withTimeout(x.fn(t), x.timeout, x.name);
      } catch (e) {
        error = e;
      }
      const problems = tabs.flatMap((tab) => tab.problems);
      await Promise.all(tabs.map((tab) => tab.close()));
      const seconds = ((Date.now() - t0) / 1000).toFixed(1);
      if (!error && problems.length === 0) {
        console.log(`ok ${i + 1} - ${x.name} (${seconds} s)`);
        continue;
      }
      failures++;
      console.log(`not ok ${i + 1} - ${x.name} (${seconds} s)`);
      if (error) console.log(`#   ${(error.message || String(error)).split('\n').join('\n#   ')}`);
      const shown = [...new Set(problems.map((p) => (p.length > 300 ? `${p.slice(0, 300)}...` : p)))];
      for (const p of shown.slice(0, 20)) console.log(`#   ${p}`);
      if (shown.length > 20) console.log(`#   and ${shown.length - 20} more`);
      const lines = tabs.flatMap((tab) => tab.consoleLines).slice(-10);
      if (lines.length) console.log(`#   the console's last lines:\n#     ${lines.join('\n#     ')}`);
    }
    console.log(failures ? `# ${failures} of ${chosen.length} failed` : `# all ${chosen.length} passed`);
    if (figures.length) console.log(`# figures:\n#   ${figures.join('\n#   ')}`);
    return failures ? 1 : 0;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
}

if (require.main === module) {
  main().then((code) => process.exit(code), (e) => {
    console.error(`browser_test: ${e.message}`);
    process.exit(2);
  });
}

module.exports = { agreement, parseArgs, serve };
