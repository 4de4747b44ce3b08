// Codex's hook events name themselves in "hook_event_name"; its notify program's body names
// itself in "type" and its session in "thread-id".
export default {
  name: 'Codex',
  icon: 'chevron.left.forwardslash.chevron.right',
  waits: true,
  event: (body) => body.hook_event_name ?? body.type,
  session: (body) => body.session_id ?? body['thread-id'],
  folder: (body) => body.cwd,
  kinds: {
    SessionStart: 'start',
    SessionEnd: 'end',
    PreToolUse: 'tool',
    PostToolUse: 'toolDone',
    PermissionRequest: 'permission',
    UserPromptSubmit: 'prompt',
    Stop: 'stop',
    Interrupt: 'stop',
    'agent-turn-complete': 'stop',
  },
};
