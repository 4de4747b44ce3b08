// The extension runtime: the application starts it under Node.js and speaks line-framed JSON-RPC
// 2.0 with it on standard input and output. Each extension runs in a worker thread of its own
// (extension-worker.js) with a bounded heap; this thread only routes messages, keeps time and
// reports statuses. Standard output carries protocol lines and nothing else.

import { Worker } from 'node:worker_threads';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import fs from 'node:fs';
import path from 'node:path';
import util from 'node:util';

const RUNTIME_VERSION = '1.0.0';
const PROTOCOL_VERSION = 1;
const HEAP_LIMIT_MB = 64;
// Each limit stays below the time the application waits, so it hears why instead of a time-out.
const LIMITS_MS = { load: 8_000, run: 25_000, action: 13_000, 'tool.run': 33_000, 'tool.drop': 33_000 };
const PING_MS = 1_000;
const WORKER_SCRIPT = fileURLToPath(new URL('./extension-worker.js', import.meta.url));

// Anything that would print goes to standard error.
for (const name of ['log', 'info', 'debug', 'warn', 'error', 'trace']) {
  console[name] = (...args) => process.stderr.write(util.format(...args) + '\n');
}

const settings = { dataDir: '', locale: 'en', timeZone: 'UTC' };
const extensions = new Map();
const toApplication = new Map();
let nextOutgoingId = 1;
let shuttingDown = false;
// Whether this Node.js can read a worker's processor time: known at the first reading.
let cpuReadable = true;

function write(message) {
  process.stdout.write(JSON.stringify({ jsonrpc: '2.0', ...message }) + '\n');
}
const respond = (id, result) => write({ id, result: result ?? {} });
const respondError = (id, code, message) => write({ id, error: { code, message: String(message) } });
const notify = (method, params) => write({ method, params });
const log = (level, message, extensionId) =>
  notify('log', extensionId ? { extensionId, level, message } : { level, message });

class RuntimeError extends Error {
  constructor(code, message) {
    super(message);
    this.code = code;
  }
}
const notLoaded = (id) => new RuntimeError(-32602, `${id} is not loaded`);

// The script of an extension: the path itself, or for a folder the package's main script.
function mainScript(given) {
  let stat;
  try {
    stat = fs.statSync(given);
  } catch {
    throw new RuntimeError(-32602, `no script at ${given}`);
  }
  if (!stat.isDirectory()) return given;
  try {
    const pkg = JSON.parse(fs.readFileSync(path.join(given, 'package.json'), 'utf8'));
    if (typeof pkg.main === 'string') return path.join(given, pkg.main);
  } catch {}
  return path.join(given, 'dist', 'index.js');
}

// One loaded extension: its worker, the calls it has yet to answer and the hook requests held
// for it.
class Extension {
  constructor(id, worker) {
    this.id = id;
    this.worker = worker;
    this.calls = new Map();
    this.held = new Set();
    this.nextCall = 1;
    this.heapUsed = undefined;
    this.cpuBefore = 0;
    this.cpuSeen = 0;
    this.gone = false;
  }

  // Processor time of the worker's thread (user and system), counted from the extension's first
  // load and carried over its reloads, so the figure only ever grows. The thread's clock is read
  // asynchronously (readCpu); between readings the last one stands. A Node.js that cannot read a
  // worker's clock reports no figure at all: the whole process's time would be every
  // extension's at once.
  get cpuMs() {
    return this.gone ? this.cpuBefore : this.cpuBefore + this.cpuSeen;
  }

  async readCpu() {
    if (this.gone || !cpuReadable) return;
    if (typeof this.worker.cpuUsage !== 'function') {
      cpuReadable = false;
      log('warn', `Node.js ${process.version} cannot read a worker's processor time: extensions report none`);
      return;
    }
    try {
      const used = await this.worker.cpuUsage();
      if (!this.gone) this.cpuSeen = Math.max(this.cpuSeen, (used.user + used.system) / 1000);
    } catch (error) {
      // A worker that ended meanwhile keeps its last figure; anything else is worth a word.
      if (!this.gone && error?.code !== 'ERR_WORKER_NOT_RUNNING')
        log('warn', `Couldn't read the processor time of ${this.id}: ${error?.message ?? error}`);
    }
  }

  // A status with a fresh reading of the processor time.
  async report(status, extra) {
    await this.readCpu();
    if (!this.gone) this.status(status, extra);
  }

  status(status, extra = {}) {
    const params = { extensionId: this.id, status, ...extra };
    if (cpuReadable) params.cpuMs = Math.round(this.cpuMs);
    if (Number.isFinite(this.heapUsed)) params.heapUsed = this.heapUsed;
    notify('extension.status', params);
  }

  call(what, args, limitMs) {
    return new Promise((resolve, reject) => {
      if (this.gone) return reject(notLoaded(this.id));
      const callId = this.nextCall++;
      const timer = limitMs ? setTimeout(() => this.overdue(callId, what, limitMs), limitMs) : undefined;
      this.calls.set(callId, { resolve, reject, timer });
      this.worker.postMessage({ type: 'call', callId, what, args });
    });
  }

  settle(callId, outcome) {
    const call = this.calls.get(callId);
    if (!call) return;
    this.calls.delete(callId);
    clearTimeout(call.timer);
    if (outcome.ok) call.resolve(outcome.value);
    else call.reject(new RuntimeError(-32000, outcome.error));
  }

  // A call that took too long: a worker that still answers keeps running, one stuck in its own
  // code is stopped.
  async overdue(callId, what, limitMs) {
    const seconds = Math.round(limitMs / 1000);
    const message = `${what} didn't finish within ${seconds} seconds`;
    const answers = await this.ping();
    this.settle(callId, { ok: false, error: message });
    if (!answers) this.crash(`${this.id} stopped answering: ${message}`);
  }

  ping() {
    return new Promise((resolve) => {
      const callId = this.nextCall++;
      const timer = setTimeout(() => {
        this.calls.delete(callId);
        resolve(false);
      }, PING_MS);
      this.calls.set(callId, { resolve: () => resolve(true), reject: () => resolve(true), timer });
      this.worker.postMessage({ type: 'call', callId, what: 'ping', args: {} });
    });
  }

  releaseHeld() {
    for (const replyId of this.held) notify('webhook.respond', { replyId, status: 204 });
    this.held.clear();
  }

  // Ends the worker: pending calls fail, held hook requests are let go.
  end(reason) {
    if (this.gone) return;
    this.cpuBefore = this.cpuMs;
    this.gone = true;
    for (const [, call] of this.calls) {
      clearTimeout(call.timer);
      call.reject(reason ?? notLoaded(this.id));
    }
    this.calls.clear();
    this.releaseHeld();
    this.worker.removeAllListeners('exit');
    this.worker.terminate().catch(() => {});
    if (extensions.get(this.id) === this) extensions.delete(this.id);
  }

  crash(message) {
    if (this.gone) return;
    this.end(new RuntimeError(-32000, message));
    log('error', message, this.id);
    this.status('crashed', { error: message });
  }
}

function crashText(error) {
  if (error?.code === 'ERR_WORKER_OUT_OF_MEMORY') return `Worker exceeded ${HEAP_LIMIT_MB}MB heap limit`;
  return error?.stack || error?.message || String(error);
}

function loadExtension({ id, path: given, manifest, preferences }) {
  if (typeof id !== 'string' || !id || typeof given !== 'string')
    return Promise.reject(new RuntimeError(-32602, 'invalid params'));
  const script = mainScript(given);
  const previous = extensions.get(id);
  const cpuBefore = previous ? previous.cpuMs : 0;
  previous?.end();
  const worker = new Worker(WORKER_SCRIPT, {
    workerData: {
      id,
      main: script,
      manifest: manifest ?? {},
      preferences: preferences ?? {},
      dataDir: settings.dataDir,
      locale: settings.locale,
      timeZone: settings.timeZone,
    },
    resourceLimits: { maxOldGenerationSizeMb: HEAP_LIMIT_MB },
    stdout: true,
    stderr: true,
    name: id,
  });
  const extension = new Extension(id, worker);
  extension.cpuBefore = cpuBefore;
  extensions.set(id, extension);
  // Whatever the extension prints by itself becomes its log lines.
  for (const [stream, level] of [[worker.stdout, 'info'], [worker.stderr, 'warn']]) {
    createInterface({ input: stream }).on('line', (line) => line && log(level, line, id));
  }
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      extension.end();
      reject(new RuntimeError(-32000, `${id} didn't load within ${LIMITS_MS.load / 1000} seconds`));
    }, LIMITS_MS.load);
    let loaded = false;
    worker.on('message', (message) => {
      if (message.type === 'loaded') {
        loaded = true;
        clearTimeout(timer);
        extension.heapUsed = message.heapUsed;
        extension.report('loaded').then(() => resolve({}));
      } else if (message.type === 'loadFailed') {
        clearTimeout(timer);
        extension.end();
        reject(new RuntimeError(-32000, message.error));
      } else {
        fromWorker(extension, message);
      }
    });
    worker.on('error', (error) => {
      if (!loaded) {
        clearTimeout(timer);
        extension.end();
        reject(new RuntimeError(-32000, crashText(error)));
      } else {
        extension.crash(crashText(error));
      }
    });
    worker.on('exit', (code) => {
      if (!loaded) {
        clearTimeout(timer);
        extension.end();
        reject(new RuntimeError(-32000, `${id} exited while loading (code ${code})`));
      } else {
        extension.crash(`${id} exited (code ${code})`);
      }
    });
  });
}

// What a worker says: answers, notifications, requests to the application, log lines.
function fromWorker(extension, message) {
  if (extension.gone) return;
  if (Number.isFinite(message.heapUsed)) extension.heapUsed = message.heapUsed;
  switch (message.type) {
    case 'result':
      extension.settle(message.callId, message);
      break;
    case 'notify':
      if (['vesk.update', 'vesk.end', 'vesk.remove', 'extension.tools'].includes(message.method))
        notify(message.method, { ...message.params, extensionId: extension.id });
      break;
    case 'respond':
      // Only a request held for this extension, and only once.
      if (!extension.held.delete(message.replyId)) break;
      notify('webhook.respond', {
        replyId: message.replyId,
        status: message.status,
        ...(message.body === undefined ? {} : { body: message.body }),
      });
      break;
    case 'log':
      log(message.level, message.message, extension.id);
      break;
    case 'request':
      askApplication(message.method, { ...message.params, extensionId: extension.id }).then(
        (value) => !extension.gone && extension.worker.postMessage({ type: 'answer', reqId: message.reqId, ok: true, value }),
        (error) =>
          !extension.gone &&
          extension.worker.postMessage({
            type: 'answer',
            reqId: message.reqId,
            ok: false,
            code: error.code ?? -32000,
            error: error.message,
          }),
      );
      break;
  }
}

function askApplication(method, params) {
  if (typeof method !== 'string' || !method.startsWith('host.'))
    return Promise.reject(new RuntimeError(-32601, `unknown method ${method}`));
  return new Promise((resolve, reject) => {
    const id = nextOutgoingId++;
    toApplication.set(id, { resolve, reject });
    write({ id, method, params });
  });
}

function loaded(id) {
  const extension = typeof id === 'string' ? extensions.get(id) : undefined;
  if (!extension) throw notLoaded(id);
  return extension;
}

async function run(extension, trigger) {
  await extension.report('running');
  try {
    const result = await extension.call('run', { trigger }, LIMITS_MS.run);
    if (!extension.gone) await extension.report('idle');
    return result;
  } catch (error) {
    if (!extension.gone) await extension.report('idle', { error: error.message });
    throw error;
  }
}

const methods = {
  initialize(params) {
    if (typeof params?.dataDir === 'string') settings.dataDir = params.dataDir;
    if (typeof params?.locale === 'string') settings.locale = params.locale;
    if (typeof params?.timeZone === 'string') settings.timeZone = params.timeZone;
    return { protocolVersion: PROTOCOL_VERSION, runtimeVersion: RUNTIME_VERSION, nodeVersion: process.version };
  },
  shutdown() {
    shuttingDown = true;
    return {};
  },
  'extension.load': (params) => loadExtension(params ?? {}),
  'extension.unload'(params) {
    extensions.get(params?.id)?.end();
    return {};
  },
  'extension.run': (params) => run(loaded(params?.id), params?.trigger ?? { type: 'manual' }),
  'extension.event'(params) {
    const extension = loaded(params?.id);
    const replyId = typeof params?.replyId === 'string' ? params.replyId : undefined;
    if (replyId) extension.held.add(replyId);
    // Acknowledged at once; a held request is answered later by "webhook.respond".
    extension.call('event', { event: params?.event ?? {}, replyId }).catch((error) => {
      // A handler that failed answers nobody: the request it held is let go now, not after the
      // agent's whole wait.
      if (replyId && extension.held.delete(replyId)) notify('webhook.respond', { replyId, status: 204 });
      log('error', `event: ${error.message}`, extension.id);
    });
    return {};
  },
  'extension.action'(params) {
    const extension = loaded(params?.id);
    const { veskId, actionId, input, itemId } = params;
    return extension.call('action', { veskId, actionId, input, itemId }, LIMITS_MS.action);
  },
  'tool.run'(params) {
    const { tool, action, values } = params ?? {};
    return loaded(params?.id).call('tool.run', { tool, action, values: values ?? {} }, LIMITS_MS['tool.run']);
  },
  'tool.drop'(params) {
    const { tool, action, files } = params ?? {};
    return loaded(params?.id).call('tool.drop', { tool, action, files: files ?? [] }, LIMITS_MS['tool.drop']);
  },
};

async function handleRequest(id, method, params) {
  const handler = Object.hasOwn(methods, method) ? methods[method] : undefined;
  if (!handler) return respondError(id, -32601, `unknown method ${method}`);
  try {
    respond(id, await handler(params));
  } catch (error) {
    respondError(id, error instanceof RuntimeError ? error.code : -32000, error?.message ?? String(error));
  }
  if (method === 'shutdown') exit();
}

function handleLine(line) {
  if (!line.trim()) return;
  let message;
  try {
    message = JSON.parse(line);
  } catch {
    return log('error', `unreadable line: ${line.slice(0, 200)}`);
  }
  if (message === null || typeof message !== 'object') return;
  const hasId = typeof message.id === 'number' || typeof message.id === 'string';
  if (hasId && typeof message.method === 'string') return void handleRequest(message.id, message.method, message.params);
  if (hasId) {
    const waiting = toApplication.get(message.id);
    if (!waiting) return;
    toApplication.delete(message.id);
    if (message.error && typeof message.error === 'object')
      waiting.reject(new RuntimeError(message.error.code ?? -32000, message.error.message ?? 'unknown error'));
    else waiting.resolve(message.result ?? null);
  }
}

function exit() {
  for (const extension of [...extensions.values()]) extension.end();
  process.exit(0);
}

createInterface({ input: process.stdin, crlfDelay: Infinity })
  .on('line', (line) => {
    if (!shuttingDown) handleLine(line);
  })
  .on('close', exit);
process.on('SIGTERM', exit);
process.on('uncaughtException', (error) => log('error', `runtime: ${error?.stack ?? error}`));
process.on('unhandledRejection', (error) => log('error', `runtime: ${error?.stack ?? error}`));
