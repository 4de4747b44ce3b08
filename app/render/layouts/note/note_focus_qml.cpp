#include "app/render/layouts/note/note_focus_qml.h"

#include "app/render/layouts/note/note_focus_request.h"
#include "app/render/qml_module.h"

namespace nimbril {

NoteFocusRequester::NoteFocusRequester(QObject* parent)
    : QObject(parent), m_request(std::make_unique<NoteFocusRequest>(QmlModule::scheduler())) {
    m_request->editorFocused = [this] {
        m_taken = false;
        emit attempt();
        return m_taken;
    };
}

NoteFocusRequester::~NoteFocusRequester() = default;

void NoteFocusRequester::request() { m_request->request(); }
void NoteFocusRequester::cancel() { m_request->cancel(); }

}  // namespace nimbril
