// What the three coding-agent extensions share: every hook event of an agent session becomes
// one live card per session, and a permission request waits on that card for the person.
// Each extension gives its agent's particulars (see makeAgentExtension) and the rest is here.

const STALE_AFTER_SECONDS = 60 * 60;
// How long a permission request's answer is waited for when the event does not say: the wait the
// agents' hooks are registered with.
const PERMISSION_WAIT_MS = 120_000;
const DENY_MESSAGE = 'Denied in Nimbril';
const FORGOTTEN_SUBTITLE = 'The question went back to the terminal';

const basename = (text) => String(text).replace(/\/+$/, '').split('/').pop() || String(text);
const oneLine = (text) => String(text).replace(/\s+/g, ' ').trim();
const shorten = (text, limit = 80) => {
  const line = oneLine(text);
  return line.length > limit ? `${line.slice(0, limit - 1)}…` : line;
};
// Equal JSON values, whatever the order of their keys.
function sameJson(a, b) {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keys = Object.keys(a);
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every((key) => Object.hasOwn(b, key) && sameJson(a[key], b[key]));
}
const code = (text) => `\`${shorten(text).replaceAll('`', "'")}\``;

// What a tool call does, in a few words: "Running `npm test`", "Editing app.ts".
export function describeTool(tool, input = {}) {
  const name = String(tool ?? '');
  const file = input.file_path ?? input.path ?? input.notebook_path;
  switch (name) {
    case 'Bash':
    case 'shell':
    case 'exec_command':
      return input.command ? `Running ${code(input.command)}` : 'Running a command';
    case 'Edit':
    case 'MultiEdit':
    case 'Write':
    case 'NotebookEdit':
    case 'apply_patch':
      return file ? `Editing ${basename(file)}` : 'Editing files';
    case 'Read':
      return file ? `Reading ${basename(file)}` : 'Reading files';
    case 'Grep':
    case 'Glob':
      return input.pattern ? `Searching for ${code(input.pattern)}` : 'Searching';
    case 'WebFetch':
      return input.url ? `Fetching ${shorten(input.url)}` : 'Fetching a page';
    case 'WebSearch':
      return input.query ? `Searching the web for ${code(input.query)}` : 'Searching the web';
    case 'Task':
      return input.description ? `Delegating: ${shorten(input.description)}` : 'Delegating a task';
    case 'TodoWrite':
      return 'Planning';
    default:
      return name ? `Using ${name}` : 'Working';
  }
}

// The question of a permission request: the tool with its command in backticks.
export function permissionQuestion(tool, input = {}) {
  const name = String(tool ?? 'a tool');
  const file = input.file_path ?? input.path;
  if (input.command) {
    const what = input.description ? shorten(input.description, 60).replace(/[.?!]$/, '') : `Allow ${name}`;
    return `${what}? ${code(input.command)}`;
  }
  if (file) return `Allow ${name} on ${basename(file)}?`;
  if (input.url) return `Allow ${name}? ${code(input.url)}`;
  return `Allow ${name}?`;
}

export const decisions = {
  approve: { behavior: 'allow' },
  deny: { behavior: 'deny', message: DENY_MESSAGE },
};

// The answer a permission request's hook expects. Never `updatedInput`: the agent runs exactly
// what it asked for, or nothing.
export const permissionAnswer = (decision) => ({
  hookSpecificOutput: { hookEventName: 'PermissionRequest', decision: decisions[decision] },
});

// How long the hook helper waits for the answer to this event.
const waitMs = (event) =>
  Number.isFinite(event.waitSeconds) && event.waitSeconds >= 0 ? event.waitSeconds * 1000 : PERMISSION_WAIT_MS;

// Claude Code and Codex name the tool of an event the same way.
const toolName = (body) => body.tool_name;
const toolInput = (body) => (body.tool_input && typeof body.tool_input === 'object' ? body.tool_input : {});

// An agent: `name` (the card's agent and the source's title), `icon`, `folder(body)` the working
// folder, `session(body)` the session key, `event(body)` the event's name, maybe `tool(body)` and
// `toolInput(body)` when its events name tools otherwise, and `kinds` mapping
// event names to what they mean: start, prompt, tool, toolDone, toolFailed, permission, notice,
// stop, stopFailure, end, subagent. `waits`: whether permission requests are held for the person.
export function makeAgentExtension(particulars, clock = { now: () => Date.now(), setTimeout, clearTimeout }) {
  const agent = { tool: toolName, toolInput, ...particulars };
  const sessions = new Map();

  function sessionOf(ctx, body, receivedAt) {
    const given = agent.session(body);
    if (typeof given !== 'string' || !given) return undefined;
    // A card id holds one "/", between the extension and the session.
    const key = given.replaceAll('/', '-');
    let session = sessions.get(key);
    if (!session) {
      session = {
        key,
        startedAt: receivedAt,
        folder: undefined,
        model: undefined,
        state: 'running',
        subtitle: 'Starting',
        queue: [],
        ended: false,
      };
      sessions.set(key, session);
    }
    const folder = agent.folder(body);
    if (folder) session.folder = folder;
    if (typeof body.model === 'string' && body.model) session.model = body.model;
    else if (body.model && typeof body.model.display_name === 'string') session.model = body.model.display_name;
    session.lastEventAt = receivedAt;
    return session;
  }

  function show(ctx, session) {
    const asking = session.queue[0];
    const payload = {
      id: session.key,
      title: session.folder ? basename(session.folder) : agent.name,
      icon: agent.icon,
      state: asking ? 'attention' : session.state,
      subtitle: asking ? asking.question : session.subtitle,
      layout: 'session',
      data: { startedAt: session.startedAt, agent: agent.name, ...(session.ended ? { endedAt: session.endedAt } : {}) },
      staleAfter: session.lastEventAt + STALE_AFTER_SECONDS,
      emittedAt: session.lastEventAt,
      facts: session.model ? [{ label: 'Model', value: session.model }] : [],
      actions: asking
        ? [
            { id: 'approve', label: 'Approve', role: 'primary' },
            { id: 'deny', label: 'Deny', role: 'destructive' },
          ]
        : [],
    };
    return ctx.vesk.update(payload);
  }

  // The question goes; a held request still open is let go so the agent asks in its terminal.
  function dropQuestion(ctx, session, asked) {
    const index = session.queue.indexOf(asked);
    if (index < 0) return false;
    session.queue.splice(index, 1);
    clock.clearTimeout(asked.timer);
    return true;
  }

  // Events that show a held question was settled without the card: the tool it asked about
  // finished or failed, the turn ended or a new one began, the session closed. Anything else
  // (a notification, a sub-agent's other tools) leaves the buttons.
  function settles(kind, body, asked) {
    switch (kind) {
      case 'toolDone':
      case 'toolFailed':
        return isSameCall(asked, agent.tool(body), body.tool_input);
      case 'prompt':
      case 'stop':
      case 'stopFailure':
      case 'end':
        return true;
      default:
        return false;
    }
  }

  // The call a question was about: the same tool and, when both events carry one, the same input.
  function isSameCall(asked, tool, input) {
    if (asked.tool !== String(tool ?? '')) return false;
    if (!asked.input || !input || typeof input !== 'object') return true;
    return sameJson(asked.input, input);
  }

  function settle(ctx, session, kind, body) {
    for (const asked of [...session.queue]) {
      if (!settles(kind, body, asked)) continue;
      dropQuestion(ctx, session, asked);
      asked.respond?.(204);
    }
  }

  function apply(session, kind, body) {
    switch (kind) {
      case 'start':
        session.state = 'running';
        session.subtitle = 'Starting';
        break;
      case 'prompt':
        session.state = 'running';
        session.subtitle = 'Thinking';
        break;
      case 'tool':
        session.state = 'running';
        session.subtitle = describeTool(agent.tool(body), agent.toolInput(body));
        break;
      case 'toolDone':
      case 'toolFailed':
      case 'subagent':
        session.state = 'running';
        break;
      case 'notice':
        if (typeof body.message === 'string' && body.message) session.subtitle = shorten(body.message);
        break;
      case 'stop':
        session.state = 'idle';
        session.subtitle = 'Waiting for your next prompt';
        break;
      case 'stopFailure': {
        session.state = 'failure';
        const why = body.error ?? body.error_message ?? body.message;
        session.subtitle = typeof why === 'string' && why ? shorten(why) : 'Stopped with an error';
        break;
      }
      case 'end':
        session.ended = true;
        session.endedAt = session.lastEventAt;
        break;
    }
  }

  return {
    async event(ctx, event) {
      if (event.type !== 'webhook' || !event.body || typeof event.body !== 'object') return event.respond?.(204);
      const body = event.body;
      const receivedAt = Date.parse(event.receivedAt) / 1000 || clock.now() / 1000;
      const kind = agent.kinds[agent.event(body)];
      const session = sessionOf(ctx, body, receivedAt);
      if (!session || !kind) return event.respond?.(204);

      if (kind === 'permission' && agent.waits && event.replyId) {
        const asked = {
          question: permissionQuestion(agent.tool(body), agent.toolInput(body)),
          tool: String(agent.tool(body) ?? ''),
          input: body.tool_input && typeof body.tool_input === 'object' ? body.tool_input : undefined,
          respond: event.respond,
        };
        // Unanswered within the helper's wait: the buttons go, and the card says that the agent
        // asks in its terminal now.
        asked.timer = clock.setTimeout(() => {
          if (!dropQuestion(ctx, session, asked)) return;
          session.subtitle = FORGOTTEN_SUBTITLE;
          show(ctx, session);
        }, waitMs(event));
        session.queue.push(asked);
        show(ctx, session);
        return;
      }
      settle(ctx, session, kind, body);
      event.respond?.(204);
      apply(session, kind, body);
      if (kind === 'end') {
        show(ctx, session);
        ctx.vesk.end(session.key);
        sessions.delete(session.key);
        return;
      }
      show(ctx, session);
    },

    async action(ctx, press) {
      if (press.actionId !== 'approve' && press.actionId !== 'deny') return;
      const prefix = `${ctx.extensionId}/`;
      const veskId = String(press.veskId ?? '');
      if (!veskId.startsWith(prefix) || veskId.length === prefix.length) return;
      const key = veskId.slice(prefix.length);
      const session = sessions.get(key);
      // A session from before a reload or restart: its held request was let go then, so the
      // agent asks in its terminal; the card loses its buttons.
      if (!session) return forgotten(ctx, key);
      const asked = session.queue[0];
      // Settled meanwhile: the card is shown again as it stands, without buttons.
      if (!asked) return show(ctx, session);
      dropQuestion(ctx, session, asked);
      asked.respond(200, permissionAnswer(press.actionId));
      session.state = 'running';
      session.subtitle = press.actionId === 'approve' ? 'Approved' : 'Denied';
      show(ctx, session);
    },
  };

  function forgotten(ctx, key) {
    const now = clock.now() / 1000;
    return ctx.vesk.update({
      id: key,
      title: agent.name,
      icon: agent.icon,
      state: 'running',
      subtitle: FORGOTTEN_SUBTITLE,
      layout: 'session',
      data: { startedAt: now, agent: agent.name },
      staleAfter: now + STALE_AFTER_SECONDS,
      emittedAt: now,
      facts: [],
      actions: [],
    });
  }
}
