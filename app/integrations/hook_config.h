#pragma once

#include "app/integrations/hook_registrations.h"
#include "app/integrations/integration_status.h"

namespace nimbril {

// The app's hook entries inside an agent's hook file, as pure edits of its root object.
// Claude Code and Codex file groups under each event; Cursor files flat entries.

// disconnected without own hooks; connected when exactly the table is present; else outdated.
IntegrationStatus hookGroupsStatus(const ConfigJson& root, const HookEntries& entries, Agent agent);
IntegrationStatus cursorEntriesStatus(const ConfigJson& root, const HookEntries& entries);

// Removes every own group, then (enabling) appends the table's groups after the person's own.
// Every other key of the file stays as it was.
ConfigJson mergedHookGroupsRoot(ConfigJson root, const HookEntries& entries, Agent agent, bool enable);
// The same for Cursor's flat entries, with "version" kept when it is an integer, else 1.
ConfigJson mergedCursorRoot(ConfigJson root, const HookEntries& entries, bool enable);

// Codex's config.toml with the app's top-level notify line added, replaced or removed. A
// notify program of the person's own is never replaced or joined.
std::string mergedCodexNotify(const std::string& text, const HookEntries& entries, bool enable);

}  // namespace nimbril
