'use strict';
// A small client of Chromium's DevTools protocol, spoken over --remote-debugging-pipe: the
// browser reads commands from its fd 3 and writes answers and events to its fd 4, each message
// one JSON text ended by a NUL byte. Plain node (18 or later), no packages.

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// Where Debian's chromium keeps the browser itself (its /usr/bin/chromium is a shell wrapper).
const CANDIDATES = ['/usr/lib/chromium/chromium', '/usr/bin/chromium', '/usr/bin/chromium-browser'];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  const found = CANDIDATES.find((p) => fs.existsSync(p));
  if (!found) throw new Error('no chromium found (install Debian\'s chromium or set CHROMIUM)');
  return found;
}

class ProtocolError extends Error {
  constructor(method, error) {
    super(`${method}: ${error.message}${error.data ? ` (${error.data})` : ''}`);
    this.code = error.code;
  }
}

// One attached page (a "flat" session on the browser's connection).
class Session {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  on(method, handler) {
    return this.browser.on(method, handler, this.sessionId);
  }

  // The next event of that name (optionally one that `accept` takes), or a rejection after ms.
  waitFor(method, ms, accept = () => true) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        off();
        reject(new Error(`no ${method} within ${ms} ms`));
      }, ms);
      const off = this.on(method, (params) => {
        if (!accept(params)) return;
        clearTimeout(timer);
        off();
        resolve(params);
      });
    });
  }
}

class Browser {
  constructor(child, userDataDir) {
    this.child = child;
    this.userDataDir = userDataDir;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Map(); // "sessionId|method" -> Set of handlers
    this.closed = false;
    this.stderr = '';
    this.exited = new Promise((resolve) => child.once('exit', resolve));
    this.exited.then(() => this.fail(new Error(`chromium exited${this.tail()}`)));

    const input = child.stdio[4];
    let buffered = [];
    input.on('data', (chunk) => {
      let start = 0;
      for (let end = chunk.indexOf(0); end !== -1; end = chunk.indexOf(0, start)) {
        buffered.push(chunk.subarray(start, end));
        const text = Buffer.concat(buffered).toString('utf8');
        buffered = [];
        start = end + 1;
        this.dispatch(JSON.parse(text));
      }
      if (start < chunk.length) buffered.push(chunk.subarray(start));
    });
    input.on('error', () => {});
    child.stdio[3].on('error', () => {});
    child.stderr.on('data', (d) => {
      this.stderr = (this.stderr + d.toString()).slice(-4000);
    });
  }

  tail() {
    const lines = this.stderr.trim().split('\n').slice(-5).join('\n');
    return lines ? `; its last words:\n${lines}` : '';
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const call = this.pending.get(message.id);
      if (!call) return;
      this.pending.delete(message.id);
      if (message.error) call.reject(new ProtocolError(call.method, message.error));
      else call.resolve(message.result);
      return;
    }
    const handlers = this.listeners.get(`${message.sessionId || ''}|${message.method}`);
    if (handlers) for (const handler of [...handlers]) handler(message.params || {});
  }

  fail(error) {
    this.closed = true;
    for (const call of this.pending.values()) call.reject(error);
    this.pending.clear();
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.closed) return Promise.reject(new Error(`${method}: the browser is gone`));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // Calls handler with each such event's params; returns a function that stops it.
  on(method, handler, sessionId = '') {
    const key = `${sessionId || ''}|${method}`;
    if (!this.listeners.has(key)) this.listeners.set(key, new Set());
    this.listeners.get(key).add(handler);
    return () => this.listeners.get(key).delete(handler);
  }

  // A new tab in a browser context of its own (no cookies, storage or cache shared with others).
  async newPage() {
    const { browserContextId } = await this.send('Target.createBrowserContext', {
      disposeOnDetach: true,
    });
    const { targetId } = await this.send('Target.createTarget', {
      url: 'about:blank',
      browserContextId,
    });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const session = new Session(this, sessionId, targetId);
    session.browserContextId = browserContextId;
    return session;
  }

  async closePage(session) {
    await this.send('Target.closeTarget', { targetId: session.targetId }).catch(() => {});
    await this.send('Target.disposeBrowserContext', {
      browserContextId: session.browserContextId,
    }).catch(() => {});
  }

  // Always ends the browser: politely first, then by force, and removes its profile.
  async close() {
    if (!this.closed) {
      await Promise.race([
        this.send('Browser.close').catch(() => {}),
        new Promise((r) => setTimeout(r, 2000)),
      ]);
    }
    const gone = await Promise.race([
      this.exited.then(() => true),
      new Promise((r) => setTimeout(() => r(false), 3000)),
    ]);
    if (!gone) {
      try {
        process.kill(-this.child.pid, 'SIGKILL');
      } catch {
        this.child.kill('SIGKILL');
      }
      await this.exited;
    }
    fs.rmSync(this.userDataDir, { recursive: true, force: true });
  }
}

// Starts headless Chromium on a profile of its own; `args` are extra switches
// (e.g. '--lang=de', '--window-size=1280,800').
async function launch({ executable = findChromium(), args = [] } = {}) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'pangeo-chromium-'));
  const switches = [
    '--headless=new',
    '--remote-debugging-pipe',
    `--user-data-dir=${userDataDir}`,
    '--disable-gpu',
    // Containers often give /dev/shm only 64 MB, too little for the renderer's shared memory.
    '--disable-dev-shm-usage',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-extensions',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-default-apps',
    '--disable-features=Translate,MediaRouter,OptimizationHints,DialMediaRouteProvider',
    '--metrics-recording-only',
    '--mute-audio',
    '--hide-scrollbars',
    '--force-color-profile=srgb',
    ...args,
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) switches.push('--no-sandbox');
  const child = spawn(executable, [...switches, 'about:blank'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    detached: true, // its own process group, so that its helpers end with it
  });
  await new Promise((resolve, reject) => {
    child.once('spawn', resolve);
    child.once('error', (e) => reject(new Error(`cannot start ${executable}: ${e.message}`)));
  });
  const browser = new Browser(child, userDataDir);
  try {
    await Promise.race([
      browser.send('Browser.getVersion'),
      new Promise((_, reject) =>
        setTimeout(() => reject(new Error(`chromium did not answer${browser.tail()}`)), 20000),
      ),
    ]);
  } catch (e) {
    await browser.close();
    throw e;
  }
  return browser;
}

module.exports = { launch, findChromium, Browser, Session, ProtocolError };
