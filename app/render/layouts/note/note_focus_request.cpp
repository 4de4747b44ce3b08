#include "app/render/layouts/note/note_focus_request.h"

namespace nimbril {

void NoteFocusRequest::request() { tryAfter(kAttempts); }

void NoteFocusRequest::tryAfter(int left) {
    m_task.schedule(kInterval, [this, left] {
        if (editorFocused() || left <= 1) return;
        tryAfter(left - 1);
    });
}

}  // namespace nimbril
