import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Runtime } from './runtime-harness.js';

test('initialize answers with the versions, and the end of input ends the runtime', async () => {
  const runtime = new Runtime();
  const started = Date.now();
  const answer = await runtime.initialize();
  assert.ok(Date.now() - started < 5000);
  assert.equal(answer.result.protocolVersion, 1);
  assert.equal(answer.result.nodeVersion, process.version);
  assert.equal(typeof answer.result.runtimeVersion, 'string');
  assert.deepEqual(await runtime.close(), { code: 0, signal: null });
});

test('shutdown is answered, then the runtime exits', async () => {
  const runtime = await Runtime.with('dev.test.cards', 'cards');
  const answer = await runtime.request('shutdown');
  assert.deepEqual(answer.result, {});
  assert.deepEqual(await runtime.exited, { code: 0, signal: null });
});

test('a run posts cards under the extension with rising sequence numbers', async () => {
  const runtime = new Runtime();
  await runtime.initialize();
  assert.deepEqual((await runtime.load('dev.test.cards', 'cards')).result, {});
  await runtime.waitFor((m) => m.method === 'extension.status' && m.params.status === 'loaded');
  const first = await runtime.request('extension.run', { id: 'dev.test.cards', trigger: { type: 'launch' } });
  assert.deepEqual(first.result, { nextRunAfter: 60 });
  await runtime.request('extension.run', { id: 'dev.test.cards', trigger: { type: 'manual' } });
  const updates = runtime.notifications('vesk.update');
  assert.deepEqual(
    updates.map((m) => [m.params.extensionId, m.params.payload.id, m.params.payload.title]),
    [
      ['dev.test.cards', 'dev.test.cards/status', 'Run 1'],
      ['dev.test.cards', 'dev.other/kept', 'Kept as given'],
      ['dev.test.cards', 'dev.test.cards/status', 'Run 2'],
      ['dev.test.cards', 'dev.other/kept', 'Kept as given'],
    ],
  );
  const seqs = updates.map((m) => m.params.payload.seq);
  assert.ok(seqs.every((seq, i) => i === 0 || seq > seqs[i - 1]));
  assert.ok(seqs[0] >= Date.now() - 60_000, 'seeded from the clock');
  const statuses = runtime.notifications('extension.status').map((m) => m.params.status);
  assert.deepEqual(statuses, ['loaded', 'running', 'idle', 'running', 'idle']);
  const cpu = runtime.notifications('extension.status').map((m) => m.params.cpuMs);
  assert.ok(cpu.every((ms, i) => Number.isFinite(ms) && (i === 0 || ms >= cpu[i - 1])));
  await runtime.close();
});

test('cpuMs counts the processor time of the extension\'s thread, not the time it was blocked', async () => {
  const cases = [
    // [what the run does, least and most milliseconds it may add]
    ['compute', 200, 2_000],
    ['block', 0, 100],
  ];
  for (const [type, least, most] of cases) {
    const runtime = await Runtime.with('dev.test.working', 'working');
    await runtime.request('extension.run', { id: 'dev.test.working', trigger: { type } });
    const statuses = runtime.notifications('extension.status').map((m) => [m.params.status, m.params.cpuMs]);
    assert.deepEqual(statuses.map(([status]) => status), ['loaded', 'running', 'idle'], type);
    const added = statuses[2][1] - statuses[1][1];
    assert.ok(added >= least && added <= most, `${type}: ${added} ms`);
    await runtime.close();
  }
});

test('without a worker clock the processor time is unknown, said once, never a made-up figure', async () => {
  const preload = fileURLToPath(new URL('./without-worker-cpu.cjs', import.meta.url));
  const runtime = await Runtime.with('dev.test.working', 'working', ['--require', preload]);
  await runtime.request('extension.run', { id: 'dev.test.working', trigger: { type: 'compute' } });
  const statuses = runtime.notifications('extension.status');
  assert.deepEqual(statuses.map((m) => m.params.status), ['loaded', 'running', 'idle']);
  assert.ok(statuses.every((m) => !('cpuMs' in m.params)), JSON.stringify(statuses.map((m) => m.params)));
  const notes = runtime.notifications('log').filter((m) => /processor time/.test(m.params.message));
  assert.equal(notes.length, 1);
  assert.equal(notes[0].params.level, 'warn');
  assert.equal(notes[0].params.extensionId, undefined);
  assert.match(notes[0].params.message, /cannot read a worker's processor time/);
  await runtime.close();
});

test('sequence numbers keep rising when the extension is loaded again', async () => {
  const runtime = await Runtime.with('dev.test.cards', 'cards');
  await runtime.request('extension.run', { id: 'dev.test.cards', trigger: { type: 'launch' } });
  await runtime.load('dev.test.cards', 'cards');
  await runtime.request('extension.run', { id: 'dev.test.cards', trigger: { type: 'launch' } });
  const cards = runtime.notifications('vesk.update').filter((m) => m.params.payload.id === 'dev.test.cards/status');
  assert.deepEqual(cards.map((m) => m.params.payload.title), ['Run 1', 'Run 1'], 'a fresh module each load');
  assert.ok(cards[1].params.payload.seq > cards[0].params.payload.seq);
  await runtime.close();
});

test('a press names the updates it made, tools answer, files dropped come back', async () => {
  const runtime = await Runtime.with('dev.test.cards', 'cards');
  const press = await runtime.request('extension.action', {
    id: 'dev.test.cards',
    veskId: 'dev.test.cards/status',
    actionId: 'go',
    input: 'hi',
  });
  const update = runtime.notifications('vesk.update').at(-1);
  assert.equal(update.params.payload.title, 'Pressed go with hi');
  assert.deepEqual(press.result, { emitted: { 'dev.test.cards/status': update.params.payload.seq } });
  const tool = await runtime.request('tool.run', { id: 'dev.test.cards', tool: 'echo', action: 'go', values: { text: 'x' } });
  assert.deepEqual(tool.result, { blocks: [{ type: 'text', value: 'go:x' }] });
  const drop = await runtime.request('tool.drop', { id: 'dev.test.cards', tool: 'echo', action: 'd', files: ['/a', '/b'] });
  assert.deepEqual(drop.result, { message: 'Got 2', outputs: ['/a', '/b'] });
  const missing = await runtime.request('tool.run', { id: 'dev.test.cards', tool: 'nope', action: 'go', values: {} });
  assert.match(missing.error.message, /no tool called nope/);
  await runtime.close();
});

test('calls for extensions not loaded, and unknown methods, are refused', async () => {
  const runtime = new Runtime();
  await runtime.initialize();
  for (const method of ['extension.run', 'extension.action', 'extension.event', 'tool.run', 'tool.drop']) {
    const answer = await runtime.request(method, { id: 'dev.test.nobody' });
    assert.match(answer.error.message, /is not loaded$/, method);
  }
  await runtime.load('dev.test.cards', 'cards');
  await runtime.request('extension.unload', { id: 'dev.test.cards' });
  const after = await runtime.request('extension.run', { id: 'dev.test.cards', trigger: { type: 'manual' } });
  assert.equal(after.error.message, 'dev.test.cards is not loaded');
  const unknown = await runtime.request('extension.explode', {});
  assert.deepEqual(unknown.error, { code: -32601, message: 'unknown method extension.explode' });
  const broken = await runtime.request('extension.load', { id: 'dev.test.broken', path: '/nonexistent/index.js' });
  assert.ok(broken.error);
  await runtime.close();
});

test('a throwing extension fails its call and stays loaded', async () => {
  const runtime = await Runtime.with('dev.test.throwing', 'throwing');
  const run = await runtime.request('extension.run', { id: 'dev.test.throwing', trigger: { type: 'manual' } });
  assert.equal(run.error.message, 'no data today');
  const press = await runtime.request('extension.action', { id: 'dev.test.throwing', veskId: 'x', actionId: 'y' });
  assert.equal(press.error.message, 'cannot press');
  await runtime.close();
});

test('an endless run is stopped within its bound and reported as crashed', { timeout: 40_000 }, async () => {
  const runtime = await Runtime.with('dev.test.endless', 'endless');
  const started = Date.now();
  const run = await runtime.request('extension.run', { id: 'dev.test.endless', trigger: { type: 'manual' } });
  assert.ok(Date.now() - started < 30_000);
  assert.match(run.error.message, /didn't finish within 25 seconds/);
  const crashed = await runtime.waitFor((m) => m.method === 'extension.status' && m.params.status === 'crashed');
  assert.match(crashed.params.error, /stopped answering/);
  // The runtime itself still answers.
  assert.match((await runtime.request('extension.run', { id: 'dev.test.endless' })).error.message, /is not loaded$/);
  await runtime.close();
});

test('an extension that outgrows its heap crashes alone', { timeout: 40_000 }, async () => {
  const runtime = await Runtime.with('dev.test.hungry', 'hungry');
  const run = await runtime.request('extension.run', { id: 'dev.test.hungry', trigger: { type: 'manual' } });
  assert.equal(run.error.message, 'Worker exceeded 64MB heap limit');
  const crashed = await runtime.waitFor((m) => m.method === 'extension.status' && m.params.status === 'crashed');
  assert.equal(crashed.params.error, 'Worker exceeded 64MB heap limit');
  assert.ok((await runtime.initialize()).result);
  await runtime.close();
});

test('stray output becomes log lines; standard output stays protocol', async () => {
  const runtime = await Runtime.with('dev.test.chatty', 'chatty');
  await runtime.request('extension.run', { id: 'dev.test.chatty', trigger: { type: 'manual' } });
  await runtime.waitFor((m) => m.method === 'log' && m.params.message === 'straight to stdout');
  const logs = runtime.notifications('log').map((m) => [m.params.extensionId, m.params.level, m.params.message]);
  assert.deepEqual(
    logs.filter(([, , message]) => message !== 'straight to stdout'),
    [
      ['dev.test.chatty', 'info', 'loading, says console.log'],
      ['dev.test.chatty', 'info', 'running'],
      ['dev.test.chatty', 'warn', 'careful'],
    ],
  );
  assert.deepEqual(runtime.unreadable, []);
  assert.ok(runtime.lines.every((m) => m.jsonrpc === '2.0'));
  await runtime.close();
});

test('a hook event is acknowledged at once and answered later by webhook.respond', async () => {
  const runtime = await Runtime.with('dev.test.hooks', 'hooks');
  const ack = await runtime.request('extension.event', {
    id: 'dev.test.hooks',
    event: { type: 'webhook', body: { session: 's1' }, receivedAt: '2026-01-01T00:00:00Z' },
    replyId: 'reply-1',
  });
  assert.deepEqual(ack.result, {});
  await runtime.waitFor((m) => m.method === 'vesk.update' && m.params.payload.title === 'Waiting');
  assert.equal(runtime.notifications('webhook.respond').length, 0);
  await runtime.request('extension.action', { id: 'dev.test.hooks', veskId: 'dev.test.hooks/s1', actionId: 'yes' });
  const answered = await runtime.waitFor((m) => m.method === 'webhook.respond');
  assert.deepEqual(answered.params, { replyId: 'reply-1', status: 200, body: { answer: 'yes' } });
  const ended = runtime.notifications('vesk.end').at(-1);
  assert.deepEqual([ended.params.id, ended.params.state], ['dev.test.hooks/s1', 'success']);
  await runtime.close();
});

test('held replies of an extension that goes away are let go with 204', async () => {
  const runtime = await Runtime.with('dev.test.hooks', 'hooks');
  await runtime.request('extension.event', { id: 'dev.test.hooks', event: { type: 'webhook', body: {} }, replyId: 'r2' });
  await runtime.waitFor((m) => m.method === 'vesk.update' && m.params.payload.title === 'Waiting');
  await runtime.request('extension.unload', { id: 'dev.test.hooks' });
  const released = await runtime.waitFor((m) => m.method === 'webhook.respond');
  assert.deepEqual(released.params, { replyId: 'r2', status: 204 });
  // An extension without an event handler lets a held request go at once.
  await runtime.load('dev.test.cards', 'cards');
  await runtime.request('extension.event', { id: 'dev.test.cards', event: { type: 'webhook', body: {} }, replyId: 'r3' });
  const let_go = await runtime.waitFor((m) => m.method === 'webhook.respond' && m.params.replyId === 'r3');
  assert.equal(let_go.params.status, 204);
  await runtime.close();
});

test('a held request whose event handler fails is let go at once with 204', async () => {
  const cases = [
    // [how the handler fails, the answers its held request gets, the logged error]
    ['throw', [[204, undefined]], 'event: event failed'],
    ['reject', [[204, undefined]], 'event: event rejected'],
    ['later', [[204, undefined]], 'event: failed later'],
    ['answer first', [[200, { ok: true }]], 'event: failed after answering'],
  ];
  const runtime = await Runtime.with('dev.test.throwing', 'throwing');
  for (const [how, answers, logged] of cases) {
    const replyId = `held-${how}`;
    const started = Date.now();
    await runtime.request('extension.event', { id: 'dev.test.throwing', event: { type: 'webhook', body: { how } }, replyId });
    await runtime.waitFor((m) => m.method === 'log' && m.params.message === logged);
    assert.ok(Date.now() - started < 5000, how);
    const got = runtime.notifications('webhook.respond').filter((m) => m.params.replyId === replyId);
    assert.deepEqual(got.map((m) => [m.params.status, m.params.body]), answers, how);
  }
  // Without a reply id there is nothing to let go.
  await runtime.request('extension.event', { id: 'dev.test.throwing', event: { type: 'webhook', body: { how: 'throw' } } });
  await runtime.waitFor((m) => m.method === 'log' && runtime.notifications('log').filter((l) => l.params.message === 'event: event failed').length === 2);
  assert.equal(runtime.notifications('webhook.respond').length, cases.length);
  await runtime.close();
});

test('requests to the application carry the extension id and come back to the extension', async () => {
  const runtime = await Runtime.with('dev.test.hooks', 'hooks');
  const running = runtime.request('extension.run', { id: 'dev.test.hooks', trigger: { type: 'manual' } });
  const set = await runtime.waitFor((m) => m.method === 'host.secrets.set');
  assert.deepEqual(set.params, { name: 'token', value: 'abc', extensionId: 'dev.test.hooks' });
  runtime.send({ id: set.id, result: {} });
  const get = await runtime.waitFor((m) => m.method === 'host.secrets.get');
  assert.deepEqual(get.params, { name: 'token', extensionId: 'dev.test.hooks' });
  runtime.send({ id: get.id, result: { value: 'abc' } });
  assert.deepEqual((await running).result, {});
  assert.equal(runtime.notifications('vesk.update').at(-1).params.payload.title, 'abc');
  await runtime.close();
});

test('the data folder of an extension lies inside the runtime data folder', async () => {
  const runtime = new Runtime();
  await runtime.initialize();
  const folder = path.join(runtime.dataDir, 'dev.test.cards');
  await runtime.load('dev.test.cards', 'cards');
  assert.equal(fs.existsSync(folder), false, 'made only when used');
  await runtime.close();
});
