// One extension in its worker thread: loads the extension's module, answers the calls host.js
// forwards and gives the extension its context (see EXTENSIONS.md).

import { parentPort, workerData } from 'node:worker_threads';
import { AsyncLocalStorage } from 'node:async_hooks';
import { pathToFileURL } from 'node:url';
import fs from 'node:fs';
import path from 'node:path';
import util from 'node:util';
import v8 from 'node:v8';

const { id, main, manifest, preferences, dataDir, locale, timeZone } = workerData;
const press = new AsyncLocalStorage();
// Seeded from the clock so a card's sequence keeps rising across reloads and restarts.
let lastSeq = Date.now();
let nextRequest = 1;
const waiting = new Map();

const heapUsed = () => v8.getHeapStatistics().used_heap_size;
const post = (message) => parentPort.postMessage({ ...message, heapUsed: heapUsed() });
const notify = (method, params) => post({ type: 'notify', method, params });

const levels = { debug: 'debug', log: 'info', info: 'info', warn: 'warn', error: 'error', trace: 'debug' };
for (const [name, level] of Object.entries(levels)) {
  console[name] = (...args) => post({ type: 'log', level, message: util.format(...args) });
}
process.on('unhandledRejection', (error) => post({ type: 'log', level: 'error', message: String(error?.stack ?? error) }));

function ask(method, params = {}) {
  return new Promise((resolve, reject) => {
    const reqId = nextRequest++;
    waiting.set(reqId, { resolve, reject });
    post({ type: 'request', reqId, method, params });
  });
}

// Card ids without a "/" belong to this extension: "<extension id>/<key>".
const cardId = (key) => {
  const text = String(key ?? '');
  if (!text) throw new TypeError('a card needs an id');
  return text.includes('/') ? text : `${id}/${text}`;
};
const nextSeq = () => (lastSeq = Math.max(lastSeq + 1, Date.now()));
const emitted = (card, seq) => {
  const current = press.getStore();
  if (current) current[card] = seq;
};

let folderMade = false;
const context = Object.freeze({
  extensionId: id,
  manifest,
  preferences: Object.freeze({ ...preferences }),
  locale,
  timeZone,
  get dataDir() {
    const folder = path.join(dataDir || '.', id);
    if (!folderMade) {
      fs.mkdirSync(folder, { recursive: true });
      folderMade = true;
    }
    return folder;
  },
  vesk: Object.freeze({
    update(payload) {
      if (!payload || typeof payload !== 'object') throw new TypeError('a card is an object');
      const card = cardId(payload.id);
      const seq = nextSeq();
      notify('vesk.update', { payload: { ...payload, id: card, seq } });
      emitted(card, seq);
      return { id: card, seq };
    },
    end(key, { state, dismissAfter } = {}) {
      const card = cardId(key);
      const seq = nextSeq();
      const params = { id: card, seq };
      if (state !== undefined) params.state = state;
      if (dismissAfter !== undefined) params.dismissAfter = dismissAfter;
      notify('vesk.end', params);
      emitted(card, seq);
      return { id: card, seq };
    },
    remove(key) {
      notify('vesk.remove', { id: cardId(key) });
    },
  }),
  respond(replyId, status = 200, body) {
    post({ type: 'respond', replyId: String(replyId), status, body });
  },
  reportTools(tools) {
    notify('extension.tools', { tools: Array.isArray(tools) ? tools : [] });
  },
  secrets: Object.freeze({
    get: async (name) => (await ask('host.secrets.get', { name }))?.value ?? null,
    set: (name, value) => ask('host.secrets.set', { name, value }).then(() => undefined),
    delete: (name) => ask('host.secrets.delete', { name }).then(() => undefined),
  }),
  setPreference: (name, value) => ask('host.preferences.set', { name, value: value ?? null }).then(() => undefined),
  oauth: Object.freeze({
    connect: (provider) => ask('host.oauth.connect', { provider }),
    connections: async (provider) => (await ask('host.oauth.connections', { provider }))?.connections ?? [],
    token: (options = {}) => ask('host.oauth.token', options),
    describe: (options) => ask('host.oauth.describe', options),
    invalidate: (options) => ask('host.oauth.invalidate', options),
    disconnect: (options = {}) => ask('host.oauth.disconnect', options),
  }),
  openURL: (url) => ask('host.openURL', { url }).then(() => undefined),
  notify: (title, body) => ask('host.notify', body === undefined ? { title } : { title, body }).then(() => undefined),
  workingHours: () => ask('host.workingHours'),
  requestFolder: (folder) => ask('host.files.request', { path: folder }).then(() => undefined),
  log: Object.freeze({
    debug: (...args) => console.debug(...args),
    info: (...args) => console.info(...args),
    warn: (...args) => console.warn(...args),
    error: (...args) => console.error(...args),
  }),
});

let extension = {};

function tool(name) {
  const found = extension.tools && Object.hasOwn(extension.tools, name) ? extension.tools[name] : undefined;
  if (!found) throw new Error(`${id} has no tool called ${name}`);
  return found;
}

const calls = {
  ping: () => ({}),
  async run({ trigger }) {
    const result = await extension.run?.(context, trigger);
    const after = typeof result === 'number' ? result : result?.nextRunAfter;
    return Number.isFinite(after) ? { nextRunAfter: after } : {};
  },
  async event({ event, replyId }) {
    const given = { ...event };
    if (replyId) {
      given.replyId = replyId;
      given.respond = (status, body) => context.respond(replyId, status, body);
    }
    // Nobody to answer a held request: let it go at once.
    if (!extension.event) {
      if (replyId) context.respond(replyId, 204);
      return {};
    }
    await extension.event(context, given);
    return {};
  },
  async action(pressed) {
    const updates = {};
    await press.run(updates, () => extension.action?.(context, pressed));
    return { emitted: updates };
  },
  async 'tool.run'({ tool: name, action, values }) {
    const found = tool(name);
    if (typeof found.run !== 'function') throw new Error(`${name} can't run`);
    const result = await found.run(context, action, values);
    return { blocks: Array.isArray(result) ? result : (result?.blocks ?? []) };
  },
  async 'tool.drop'({ tool: name, action, files }) {
    const found = tool(name);
    if (typeof found.drop !== 'function') throw new Error(`${name} takes no files`);
    return await found.drop(context, action, files);
  },
};

parentPort.on('message', async (message) => {
  if (message.type === 'answer') {
    const asked = waiting.get(message.reqId);
    if (!asked) return;
    waiting.delete(message.reqId);
    if (message.ok) asked.resolve(message.value);
    else asked.reject(Object.assign(new Error(message.error), { code: message.code }));
    return;
  }
  if (message.type !== 'call') return;
  try {
    const value = await calls[message.what](message.args ?? {});
    post({ type: 'result', callId: message.callId, ok: true, value });
  } catch (error) {
    post({ type: 'result', callId: message.callId, ok: false, error: String(error?.message ?? error) });
  }
});

try {
  const module = await import(pathToFileURL(main).href);
  extension = module.default ?? {};
  post({ type: 'loaded' });
} catch (error) {
  post({ type: 'loadFailed', error: String(error?.stack ?? error) });
}
