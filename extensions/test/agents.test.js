import { test } from 'node:test';
import assert from 'node:assert/strict';

import { makeAgentExtension, describeTool, permissionQuestion } from '../shared/agent-sessions.js';
import claude from '../dev.nimbril.claude-code/dist/agent.js';
import codex from '../dev.nimbril.codex/dist/agent.js';
import cursor from '../dev.nimbril.cursor/dist/agent.js';

// A context that records the cards, and a clock whose timers the test fires.
function harness(agent, extensionId) {
  const timers = [];
  const clock = {
    now: () => 1_767_225_600_000,
    setTimeout: (fn, ms) => {
      const timer = { fn, ms, cleared: false };
      timers.push(timer);
      return timer;
    },
    clearTimeout: (timer) => timer && (timer.cleared = true),
  };
  const cards = [];
  const ends = [];
  const ctx = {
    extensionId,
    vesk: {
      update: (payload) => {
        cards.push(payload);
        return { id: `${extensionId}/${payload.id}`, seq: cards.length };
      },
      end: (id, options) => ends.push([id, options]),
    },
  };
  const extension = makeAgentExtension(agent, clock);
  const answers = [];
  let nextReply = 1;
  const send = (body, { replyId = `r${nextReply++}`, at = '2026-01-01T00:00:00Z', waitSeconds } = {}) =>
    extension.event(ctx, {
      type: 'webhook',
      body,
      receivedAt: at,
      replyId,
      ...(waitSeconds === undefined ? {} : { waitSeconds }),
      respond: (status, answer) => answers.push({ replyId, status, answer }),
    });
  const pressCard = (veskId, actionId) => extension.action(ctx, { veskId, actionId });
  const press = (key, actionId) => pressCard(`${extensionId}/${key}`, actionId);
  const fire = () => timers.filter((t) => !t.cleared).forEach((t) => ((t.cleared = true), t.fn()));
  return { cards, ends, answers, send, press, pressCard, fire, timers, last: () => cards.at(-1) };
}

const claudeBody = (event, extra = {}) => ({
  session_id: 'abc-123',
  cwd: '/home/ann/work/shop',
  hook_event_name: event,
  ...extra,
});

test('Claude Code events become one session card that says what the agent does', async () => {
  const cases = [
    [claudeBody('SessionStart', { source: 'startup', model: 'claude-opus-4' }), 'running', 'Starting'],
    [claudeBody('UserPromptSubmit', { prompt: 'fix the tests' }), 'running', 'Thinking'],
    [claudeBody('PreToolUse', { tool_name: 'Bash', tool_input: { command: 'npm test' } }), 'running', 'Running `npm test`'],
    [claudeBody('PostToolUse', { tool_name: 'Bash' }), 'running', 'Running `npm test`'],
    [claudeBody('PreToolUse', { tool_name: 'Edit', tool_input: { file_path: '/home/ann/work/shop/src/app.ts' } }), 'running', 'Editing app.ts'],
    [claudeBody('Notification', { message: 'Claude needs your attention' }), 'running', 'Claude needs your attention'],
    [claudeBody('Stop', { stop_hook_active: false }), 'idle', 'Waiting for your next prompt'],
    [claudeBody('StopFailure', { error: 'rate limited' }), 'failure', 'rate limited'],
  ];
  const h = harness(claude, 'dev.nimbril.claude-code');
  for (const [body, state, subtitle] of cases) {
    await h.send(body);
    const card = h.last();
    assert.deepEqual([card.state, card.subtitle], [state, subtitle], body.hook_event_name);
    assert.equal(card.id, 'abc-123');
    assert.equal(card.title, 'shop');
    assert.equal(card.layout, 'session');
    assert.deepEqual(card.data, { startedAt: 1_767_225_600, agent: 'Claude Code' });
    assert.equal(card.icon, 'terminal.fill');
    assert.equal(card.staleAfter, 1_767_225_600 + 3600);
    assert.deepEqual(card.facts, [{ label: 'Model', value: 'claude-opus-4' }]);
    assert.deepEqual(card.actions, []);
  }
  // Every event that does not wait lets its helper go at once.
  assert.ok(h.answers.every((a) => a.status === 204));
  await h.send(claudeBody('SessionEnd', { reason: 'exit' }), { at: '2026-01-01T00:10:00Z' });
  assert.deepEqual(h.last().data, { startedAt: 1_767_225_600, agent: 'Claude Code', endedAt: 1_767_226_200 });
  assert.deepEqual(h.ends, [['abc-123', undefined]]);
});

test('a permission request asks on the card and a press answers it', async () => {
  for (const [actionId, decision] of [
    ['approve', { behavior: 'allow' }],
    ['deny', { behavior: 'deny', message: 'Denied in Nimbril' }],
  ]) {
    const h = harness(claude, 'dev.nimbril.claude-code');
    await h.send(
      claudeBody('PermissionRequest', {
        tool_name: 'Bash',
        tool_input: { command: 'rm -rf build/ && npm run build', description: 'Clean and rebuild' },
      }),
      { replyId: 'held' },
    );
    const asking = h.last();
    assert.equal(asking.state, 'attention');
    assert.equal(asking.subtitle, 'Clean and rebuild? `rm -rf build/ && npm run build`');
    assert.deepEqual(asking.actions, [
      { id: 'approve', label: 'Approve', role: 'primary' },
      { id: 'deny', label: 'Deny', role: 'destructive' },
    ]);
    assert.deepEqual(h.answers, [], 'nothing is allowed without a press');
    await h.press('abc-123', actionId);
    assert.deepEqual(h.answers, [
      { replyId: 'held', status: 200, answer: { hookSpecificOutput: { hookEventName: 'PermissionRequest', decision } } },
    ]);
    assert.deepEqual(h.last().actions, []);
    assert.equal(h.last().state, 'running');
    await h.press('abc-123', actionId);
    assert.equal(h.answers.length, 1, 'answered once');
  }
});

test('requests queue, and an unanswered one goes after its wait or once the session moves on', async () => {
  const h = harness(claude, 'dev.nimbril.claude-code');
  const ask = (command) => claudeBody('PermissionRequest', { tool_name: 'Bash', tool_input: { command } });
  await h.send(ask('make one'), { replyId: 'one' });
  await h.send(ask('make two'), { replyId: 'two' });
  assert.equal(h.last().subtitle, 'Allow Bash? `make one`');
  assert.deepEqual(h.timers.map((t) => t.ms), [120_000, 120_000]);
  await h.press('abc-123', 'approve');
  assert.equal(h.last().subtitle, 'Allow Bash? `make two`');
  h.fire();
  assert.deepEqual(h.last().actions, [], 'the wait ran out: the agent asks in its terminal');
  assert.equal(h.last().state, 'running');
  assert.equal(h.last().subtitle, 'The question went back to the terminal');
  assert.deepEqual(h.answers.map((a) => [a.replyId, a.status]), [['one', 200]]);

  await h.send(ask('make three'), { replyId: 'three' });
  await h.send(claudeBody('PostToolUse', { tool_name: 'Bash' }), { replyId: 'later' });
  assert.deepEqual(h.last().actions, []);
  assert.deepEqual(h.answers.map((a) => [a.replyId, a.status]), [['one', 200], ['three', 204], ['later', 204]]);
  await h.press('abc-123', 'approve');
  assert.equal(h.answers.length, 3);
});

test('a question nobody answered within the helper\'s wait says it went back to the terminal', async () => {
  const cases = [
    // [the helper's wait as the event tells it, the question's wait]
    [undefined, 120_000],
    [2, 2_000],
    [0.5, 500],
    [300, 300_000],
    [0, 0],
    [-1, 120_000],
    ['5', 120_000],
  ];
  for (const [waitSeconds, ms] of cases) {
    const what = `wait ${waitSeconds}`;
    const h = harness(claude, 'dev.nimbril.claude-code');
    const ask = (command) => claudeBody('PermissionRequest', { tool_name: 'Bash', tool_input: { command } });
    // An earlier question denied on the card: its answer is what the card said last.
    await h.send(ask('rm -rf alpha'), { replyId: 'first' });
    await h.press('abc-123', 'deny');
    assert.equal(h.last().subtitle, 'Denied', what);
    await h.send(ask('rm -rf beta'), { replyId: 'second', waitSeconds });
    assert.deepEqual([h.last().state, h.last().subtitle], ['attention', 'Allow Bash? `rm -rf beta`'], what);
    assert.deepEqual(h.timers.filter((t) => !t.cleared).map((t) => t.ms), [ms], what);
    h.fire();
    const card = h.last();
    assert.deepEqual([card.state, card.subtitle, card.actions], ['running', 'The question went back to the terminal', []], what);
    assert.deepEqual(h.answers.map((a) => a.replyId), ['first'], `${what}: the helper's own wait answers it`);
    // The session's next event tells what it does again.
    await h.send(claudeBody('PreToolUse', { tool_name: 'Bash', tool_input: { command: 'ls' } }));
    assert.equal(h.last().subtitle, 'Running `ls`', what);
  }
});

test('a held question stays until an event shows it was settled', async () => {
  const ask = claudeBody('PermissionRequest', { tool_name: 'Bash', tool_input: { command: 'git push' } });
  const buttons = [
    { id: 'approve', label: 'Approve', role: 'primary' },
    { id: 'deny', label: 'Deny', role: 'destructive' },
  ];
  const allow = { hookSpecificOutput: { hookEventName: 'PermissionRequest', decision: { behavior: 'allow' } } };
  const cases = [
    // [what came next, whether it settles the question]
    [claudeBody('Notification', { message: 'Claude needs your permission to use Bash' }), false],
    [claudeBody('PreToolUse', { tool_name: 'Read', tool_input: { file_path: '/home/ann/work/shop/a.ts' } }), false],
    [claudeBody('PostToolUse', { tool_name: 'Read', tool_input: { file_path: '/home/ann/work/shop/a.ts' } }), false],
    [claudeBody('PostToolUse', { tool_name: 'Bash', tool_input: { command: 'ls' } }), false],
    [claudeBody('PostToolUseFailure', { tool_name: 'Grep', tool_input: { pattern: 'x' } }), false],
    [claudeBody('SubagentStart', {}), false],
    [claudeBody('SubagentStop', {}), false],
    [claudeBody('SessionStart', { source: 'resume' }), false],
    [claudeBody('PostToolUse', { tool_name: 'Bash', tool_input: { command: 'git push' } }), true],
    [claudeBody('PostToolUse', { tool_name: 'Bash' }), true],
    [claudeBody('PostToolUseFailure', { tool_name: 'Bash', tool_input: { command: 'git push' } }), true],
    [claudeBody('Stop', {}), true],
    [claudeBody('StopFailure', { error: 'overloaded' }), true],
    [claudeBody('UserPromptSubmit', { prompt: 'never mind' }), true],
    [claudeBody('SessionEnd', { reason: 'exit' }), true],
  ];
  for (const [next, settles] of cases) {
    const what = `${next.hook_event_name} ${next.tool_name ?? ''} ${JSON.stringify(next.tool_input ?? {})}`;
    const h = harness(claude, 'dev.nimbril.claude-code');
    await h.send(ask, { replyId: 'held' });
    await h.send(next, { replyId: 'next' });
    const held = h.answers.filter((a) => a.replyId === 'held');
    if (settles) {
      assert.deepEqual(held.map((a) => a.status), [204], what);
      assert.deepEqual(h.last().actions, [], what);
      assert.notEqual(h.last().state, 'attention', what);
      await h.press('abc-123', 'approve');
      assert.deepEqual(h.answers.filter((a) => a.replyId === 'held').map((a) => a.status), [204], what);
    } else {
      assert.deepEqual(held, [], what);
      assert.deepEqual(h.last().actions, buttons, what);
      assert.deepEqual([h.last().state, h.last().subtitle], ['attention', 'Allow Bash? `git push`'], what);
      await h.press('abc-123', 'approve');
      assert.deepEqual(h.answers.filter((a) => a.replyId === 'held'), [{ replyId: 'held', status: 200, answer: allow }], what);
      assert.deepEqual(h.last().actions, [], what);
    }
    assert.deepEqual(h.answers.filter((a) => a.replyId === 'next').map((a) => a.status), [204], what);
  }
});

test('a notice during a held question changes the subtitle shown after the answer', async () => {
  const h = harness(claude, 'dev.nimbril.claude-code');
  await h.send(claudeBody('PermissionRequest', { tool_name: 'Bash', tool_input: { command: 'make' } }), { replyId: 'held' });
  await h.send(claudeBody('Notification', { message: 'Claude needs your permission to use Bash' }));
  await h.send(claudeBody('PermissionRequest', { tool_name: 'Edit', tool_input: { file_path: '/x/y.md' } }), { replyId: 'second' });
  assert.equal(h.last().subtitle, 'Allow Bash? `make`');
  await h.send(claudeBody('PostToolUse', { tool_name: 'Edit', tool_input: { file_path: '/x/y.md' } }));
  assert.deepEqual(h.answers.map((a) => [a.replyId, a.status]).filter(([id]) => id !== 'r1' && id !== 'r2'), [['second', 204]]);
  assert.equal(h.last().subtitle, 'Allow Bash? `make`', 'the first question still waits');
  await h.press('abc-123', 'deny');
  assert.deepEqual([h.last().state, h.last().subtitle, h.last().actions], ['running', 'Denied', []]);
});

test('a press on a card the extension no longer knows takes its buttons away', async () => {
  const cases = [
    // [pressed card, action, the card updated or none]
    ['dev.nimbril.claude-code/abc-123', 'approve', 'abc-123'],
    ['dev.nimbril.claude-code/abc-123', 'deny', 'abc-123'],
    ['dev.nimbril.claude-code/other', 'approve', 'other'],
    ['dev.nimbril.codex/abc-123', 'approve', undefined],
    ['dev.nimbril.claude-code/', 'approve', undefined],
    ['dev.nimbril.claude-code/abc-123', 'open', undefined],
  ];
  for (const [veskId, actionId, updated] of cases) {
    // A fresh extension, as after a reload or a restart of the runtime: it knows no session.
    const h = harness(claude, 'dev.nimbril.claude-code');
    await h.pressCard(veskId, actionId);
    assert.deepEqual(h.answers, [], veskId);
    if (updated === undefined) {
      assert.deepEqual(h.cards, [], `${veskId} ${actionId}`);
      continue;
    }
    assert.equal(h.cards.length, 1, veskId);
    const card = h.last();
    assert.deepEqual([card.id, card.actions, card.state], [updated, [], 'running'], veskId);
    assert.equal(card.subtitle, 'The question went back to the terminal');
    assert.equal(card.layout, 'session');
    assert.deepEqual(card.data, { startedAt: 1_767_225_600, agent: 'Claude Code' });
  }
});

test('a press on a known session without a question shows its card again without buttons', async () => {
  const h = harness(claude, 'dev.nimbril.claude-code');
  await h.send(claudeBody('PreToolUse', { tool_name: 'Bash', tool_input: { command: 'make' } }));
  const shown = h.cards.length;
  await h.press('abc-123', 'approve');
  assert.equal(h.cards.length, shown + 1);
  assert.deepEqual([h.last().subtitle, h.last().actions], ['Running `make`', []]);
  assert.deepEqual(h.answers.map((a) => a.status), [204]);
});

test('Codex hooks and its notify program reach the same card', async () => {
  const h = harness(codex, 'dev.nimbril.codex');
  await h.send({ hook_event_name: 'SessionStart', session_id: 't-1', cwd: '/srv/api' });
  await h.send({ hook_event_name: 'PreToolUse', session_id: 't-1', cwd: '/srv/api', tool_name: 'shell', tool_input: { command: 'cargo test' } });
  assert.equal(h.last().subtitle, 'Running `cargo test`');
  await h.send({ hook_event_name: 'PermissionRequest', session_id: 't-1', tool_name: 'shell', tool_input: { command: 'git push' } }, { replyId: 'p' });
  await h.press('t-1', 'approve');
  assert.deepEqual(h.answers.at(-1).answer.hookSpecificOutput.decision, { behavior: 'allow' });
  assert.equal(JSON.stringify(h.answers.at(-1).answer).includes('updatedInput'), false);
  await h.send({ type: 'agent-turn-complete', 'thread-id': 't-1', cwd: '/srv/api', 'last-assistant-message': 'Done' });
  assert.deepEqual([h.last().id, h.last().state, h.last().subtitle], ['t-1', 'idle', 'Waiting for your next prompt']);
  assert.equal(h.last().icon, 'chevron.left.forwardslash.chevron.right');
  assert.equal(h.last().data.agent, 'Codex');
});

test('Cursor only shows: nothing waits for the person', async () => {
  const h = harness(cursor, 'dev.nimbril.cursor');
  const body = (event, extra = {}) => ({ hook_event_name: event, conversation_id: 'c-9', workspace_roots: ['/home/ann/site'], ...extra });
  await h.send(body('beforeShellExecution', { command: 'npm run dev' }), { replyId: 'x' });
  assert.deepEqual([h.last().title, h.last().state, h.last().subtitle], ['site', 'running', 'Running `npm run dev`']);
  assert.deepEqual(h.last().actions, []);
  assert.deepEqual(h.answers, [{ replyId: 'x', status: 204, answer: undefined }]);
  await h.send(body('afterFileEdit', { file_path: '/home/ann/site/index.html' }));
  assert.equal(h.last().subtitle, 'Editing index.html');
  await h.send(body('stop', { status: 'error' }));
  assert.equal(h.last().state, 'failure');
  await h.send(body('stop', { status: 'completed' }));
  assert.deepEqual([h.last().state, h.last().subtitle], ['idle', 'Waiting for your next prompt']);
});

test('bodies without a session or of unknown events change nothing', async () => {
  const h = harness(claude, 'dev.nimbril.claude-code');
  await h.send({ hook_event_name: 'Stop' });
  await h.send(claudeBody('SomethingNew'));
  await h.send(claudeBody('Stop', { session_id: 42 }));
  assert.deepEqual(h.cards, []);
  assert.ok(h.answers.every((a) => a.status === 204));
});

test('tools are told in a few words', () => {
  const cases = [
    ['Bash', { command: 'npm   test\n--watch' }, 'Running `npm test --watch`'],
    ['Write', { file_path: '/a/b/notes.md' }, 'Editing notes.md'],
    ['Read', { file_path: '/a/b/c.txt' }, 'Reading c.txt'],
    ['Grep', { pattern: 'TODO' }, 'Searching for `TODO`'],
    ['WebFetch', { url: 'https://example.org' }, 'Fetching https://example.org'],
    ['mcp__db__query', {}, 'Using mcp__db__query'],
  ];
  for (const [tool, input, text] of cases) assert.equal(describeTool(tool, input), text);
  assert.equal(permissionQuestion('Bash', { command: 'ls' }), 'Allow Bash? `ls`');
  assert.equal(permissionQuestion('Edit', { file_path: '/x/app.ts' }), 'Allow Edit on app.ts?');
  assert.equal(permissionQuestion('Bash', { command: 'echo `id`' }), "Allow Bash? `echo 'id'`");
});
