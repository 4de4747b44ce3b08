#pragma once

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/tool_services.h"
#include "app/tools/tool_stand_ins.h"

namespace nimbril::testing {

// The built-in tools' services with a stand-in for every facility, over a clock that stays at
// one moment and a scheduler that runs nothing until told: a test puts its own fakes in place
// of the ones it looks at.
struct BuiltinToolsRig {
    ManualClock clock{1790412067};
    ManualScheduler scheduler{clock};
    Prompter prompter{clock};
    ToolStandIns standIns;
    ToolServices services = standIns.services(clock, scheduler, prompter);
};

}  // namespace nimbril::testing
