#include "hook/hook_invocation.h"

#include "app/base/local_api.h"
#include "app/base/whole_number.h"

#include "cli/client.h"


namespace nimbril::hook {

std::optional<HookInvocation> parseHookArguments(const std::vector<std::string>& arguments) {
    if (arguments.size() < 4) return std::nullopt;
    HookInvocation invocation;
    invocation.slug = arguments[0];
    invocation.extensionId = arguments[1];
    invocation.shortName = arguments[3];
    const std::string& wait = arguments[2];
    const auto seconds = naturalNumber<int>(wait);
    if (!seconds) return std::nullopt;
    invocation.waitSeconds = std::min(*seconds, kMaxWaitSeconds);
    if (invocation.extensionId.empty()) return std::nullopt;
    if (arguments.size() == 4) return invocation;
    if (arguments[4] != "--notify-json" || arguments.size() > 6) return std::nullopt;
    invocation.notify = true;
    if (arguments.size() == 6) invocation.notifyPayload = arguments[5];
    return invocation;
}

std::string hookPath(const HookInvocation& invocation) {
    return std::string(local_api::kHooksPathPrefix) + vesk::escapePathSegment(invocation.extensionId) +
           "?await=" + std::to_string(invocation.waitSeconds);
}

std::chrono::milliseconds timeLimit(const HookInvocation& invocation) {
    return std::chrono::seconds(invocation.waitSeconds) + kAnswerMargin;
}

bool answerIsForTheAgent(long status) { return status >= 200 && status < 300 && status != 204; }

}  // namespace nimbril::hook
