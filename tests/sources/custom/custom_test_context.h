#pragma once

#include <memory>
#include <vector>

#include "app/sources/builtins/custom/custom_source.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/sources/source_context.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {

// The context a custom source runs in for a test: its cards land in `sent`.
inline std::shared_ptr<SourceContext> customContext(std::vector<VeskMessage>& sent, const Clock& clock) {
    SourceContext::Setup setup = recordingSetup(CustomSource::descriptor(), sent);
    setup.clock = &clock;
    return std::make_shared<SourceContext>(std::move(setup));
}

}  // namespace nimbril::testing
