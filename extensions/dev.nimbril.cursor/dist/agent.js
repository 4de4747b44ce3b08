// Cursor's hook events: small-letter names in "hook_event_name", the session in
// "conversation_id". Cursor is never kept waiting: its card only shows what it does.
export default {
  name: 'Cursor',
  icon: 'cursorarrow.rays',
  waits: false,
  event: (body) => (body.hook_event_name === 'stop' && body.status === 'error' ? 'stopError' : body.hook_event_name),
  session: (body) => body.conversation_id,
  folder: (body) => (Array.isArray(body.workspace_roots) ? body.workspace_roots[0] : body.cwd),
  tool: (body) => body.tool_name ?? (body.command ? 'Bash' : body.file_path ? 'Edit' : undefined),
  toolInput: (body) =>
    body.tool_input && typeof body.tool_input === 'object'
      ? body.tool_input
      : { command: body.command, file_path: body.file_path },
  kinds: {
    sessionStart: 'start',
    sessionEnd: 'end',
    preToolUse: 'tool',
    postToolUse: 'toolDone',
    postToolUseFailure: 'toolFailed',
    beforeShellExecution: 'tool',
    afterShellExecution: 'toolDone',
    beforeMCPExecution: 'tool',
    afterFileEdit: 'tool',
    beforeSubmitPrompt: 'prompt',
    stop: 'stop',
    stopError: 'stopFailure',
    afterAgentResponse: 'toolDone',
  },
};
