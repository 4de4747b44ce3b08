#include "app/tools/tool_progress.h"

#include <cmath>
#include <memory>

namespace nimbril {

bool ToolProgressThrottle::shouldForward(const ToolProgress& progress) {
    std::lock_guard lock(m_mutex);
    if (m_last && m_last->label == progress.label && m_last->fraction && progress.fraction &&
        std::fabs(*m_last->fraction - *progress.fraction) < 0.005 && *progress.fraction < 1.0)
        return false;
    m_last = progress;
    return true;
}

ToolProgressSink mainThreadProgressSink(MainThreadPost post, std::function<void(const ToolProgress&)> receive) {
    auto throttle = std::make_shared<ToolProgressThrottle>();
    return [throttle, post = std::move(post), receive = std::move(receive)](const ToolProgress& progress) {
        if (!throttle->shouldForward(progress)) return;
        post([receive, progress] { receive(progress); });
    };
}

}  // namespace nimbril
