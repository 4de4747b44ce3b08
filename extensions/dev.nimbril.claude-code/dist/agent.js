// Claude Code's hook events: the body names its event in "hook_event_name".
export default {
  name: 'Claude Code',
  icon: 'terminal.fill',
  waits: true,
  event: (body) => body.hook_event_name,
  session: (body) => body.session_id,
  folder: (body) => body.cwd,
  kinds: {
    SessionStart: 'start',
    SessionEnd: 'end',
    UserPromptSubmit: 'prompt',
    PreToolUse: 'tool',
    PostToolUse: 'toolDone',
    PostToolUseFailure: 'toolFailed',
    Notification: 'notice',
    PermissionRequest: 'permission',
    Stop: 'stop',
    StopFailure: 'stopFailure',
    SubagentStart: 'subagent',
    SubagentStop: 'subagent',
  },
};
