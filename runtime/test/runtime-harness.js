// host.js as the application sees it: a child on pipes that speaks one JSON object per line.

import { spawn } from 'node:child_process';
import { after } from 'node:test';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const HOST = fileURLToPath(new URL('../host.js', import.meta.url));
export const fixture = (name) => fileURLToPath(new URL(`./fixtures/${name}/index.js`, import.meta.url));

// Hosts still running when a file's tests end, say after a failed assertion skipped `close()`:
// they are killed so a failure reports at once instead of holding the runner open.
const running = new Set();
after(() => {
  for (const runtime of running) runtime.child.kill('SIGKILL');
});

export class Runtime {
  // `nodeArgs` go to Node.js before the host's script (a module to preload, say).
  constructor(nodeArgs = []) {
    this.dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'nimbril-runtime-'));
    this.child = spawn(process.execPath, [...nodeArgs, HOST], { stdio: ['pipe', 'pipe', 'pipe'] });
    this.lines = [];
    this.unreadable = [];
    this.stderr = '';
    this.answers = new Map();
    this.waiters = [];
    this.nextId = 1;
    running.add(this);
    this.exited = new Promise((resolve) =>
      this.child.on('exit', (code, signal) => {
        running.delete(this);
        resolve({ code, signal });
      }),
    );
    this.child.stderr.on('data', (chunk) => (this.stderr += chunk));
    createInterface({ input: this.child.stdout }).on('line', (line) => this.receive(line));
  }

  receive(line) {
    let message;
    try {
      message = JSON.parse(line);
    } catch {
      this.unreadable.push(line);
      return;
    }
    this.lines.push(message);
    if (message.id !== undefined && message.method === undefined) this.answers.get(message.id)?.(message);
    for (const waiter of [...this.waiters]) waiter();
  }

  send(message) {
    this.child.stdin.write(JSON.stringify({ jsonrpc: '2.0', ...message }) + '\n');
  }

  // The answer (the whole message) to a request of the application.
  request(method, params = {}) {
    const id = this.nextId++;
    return new Promise((resolve) => {
      this.answers.set(id, resolve);
      this.send({ id, method, params });
    });
  }

  async initialize() {
    return this.request('initialize', { protocolVersion: 1, dataDir: this.dataDir, locale: 'en-GB', timeZone: 'UTC' });
  }

  async load(id, name) {
    return this.request('extension.load', { id, path: fixture(name), manifest: { id, title: id }, preferences: {} });
  }

  // A runtime past "initialize" with one fixture extension loaded.
  static async with(id, name, nodeArgs = []) {
    const runtime = new Runtime(nodeArgs);
    await runtime.initialize();
    await runtime.load(id, name);
    return runtime;
  }

  // The first message from the runtime that `match` accepts, waiting up to `ms`.
  waitFor(match, ms = 5000) {
    return new Promise((resolve, reject) => {
      const check = () => {
        const found = this.lines.find(match);
        if (!found) return false;
        this.waiters = this.waiters.filter((w) => w !== check);
        clearTimeout(timer);
        resolve(found);
        return true;
      };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== check);
        reject(new Error(`nothing matched within ${ms} ms`));
      }, ms);
      if (!check()) this.waiters.push(check);
    });
  }

  notifications(method) {
    return this.lines.filter((m) => m.method === method && m.id === undefined);
  }

  async close() {
    this.child.stdin.end();
    const ended = await this.exited;
    fs.rmSync(this.dataDir, { recursive: true, force: true });
    return ended;
  }
}
