#pragma once

#include <memory>
#include <vector>

#include "app/sources/builtins/custom/custom_source.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/sources/source_context.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {

// The context a custom source runs in for a test: its cards land in `sent`, its requests go to
// `web`, its vesks come from `store`.
inline std::shared_ptr<SourceContext> customContext(std::vector<VeskMessage>& sent, const Clock& clock,
                                                    Scheduler& scheduler, HttpClient& web,
                                                    std::shared_ptr<CustomVeskStore> store) {
    SourceContext::Setup setup = recordingSetup(CustomSource::descriptor(), sent);
    setup.clock = &clock;
    setup.scheduler = &scheduler;
    setup.web = &web;
    setup.customVesks = std::move(store);
    return std::make_shared<SourceContext>(std::move(setup));
}

}  // namespace nimbril::testing
