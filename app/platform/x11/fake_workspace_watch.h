#pragma once

#include "app/platform/x11/workspace_watch.h"

namespace nimbril::testing {

// The test calls `onDesktopChange` and `onActivationChange` itself; nothing else to fake.
class FakeWorkspaceWatch final : public WorkspaceWatch {};

}  // namespace nimbril::testing
