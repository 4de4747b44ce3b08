#pragma once

#include "app/platform/x11/drag_selection_watch.h"

namespace nimbril::testing {

// The test begins the drags itself.
class FakeDragSelectionWatch final : public DragSelectionWatch {
public:
    std::int64_t changeCount() override { return m_count; }
    void beginDrag() {
        ++m_count;
        onDragBegin();
    }

private:
    std::int64_t m_count = 0;
};

}  // namespace nimbril::testing
