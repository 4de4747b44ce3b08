#include "app/notch/notch_model_adaptor.h"

#include "app/layout/layout_store.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/open_panel/tool_tray.h"

namespace nimbril {

NotchModelAdaptor::NotchModelAdaptor(NotchViewModel& model, NotchData& data) : m_model(model), m_data(data) {
    m_model.setContent(&m_data);
    m_storeObserver = m_data.store().observe([this](const VeskStore::Change&) { m_model.contentChanged(); });
    m_layoutObserver = m_data.layouts().observe([this] { m_model.contentChanged(); });
}

NotchModelAdaptor::~NotchModelAdaptor() { m_model.setContent(nullptr); }

void NotchModelAdaptor::openEditor() {
    if (QObject* editor = makeEditor()) m_model.setEditor(editor);
}

void NotchModelAdaptor::closeEditor(bool commit) {
    QObject* editor = m_model.editor();
    if (!editor) return;
    m_model.setEditor(nullptr);
    endEditor(editor, commit);
}

void NotchModelAdaptor::setFirstRun(FirstRunGuest guest) {
    m_firstRun = std::move(guest);
    m_model.setFirstRun(m_firstRun.stage);
    onFirstRun(m_firstRun);
}

std::optional<std::string> NotchModelAdaptor::openVeskID() const { return m_model.panel().openVeskID; }

void NotchModelAdaptor::openQuickAdd() {
    m_model.closeTool();
    m_model.setPendingQuickAdd({});
    m_model.setSelectedVeskID({});
    m_model.setSelectedToolID({});
    m_model.setOpenToolID(QString::fromUtf8(NotchWindowController::kQuickAddTool));
}

PageWayBack NotchModelAdaptor::wayBack() const {
    const NotchPanelState& panel = m_model.panel();
    return {panel.cameFromSearch, panel.cameFromAllTools, panel.allToolsQuery};
}

void NotchModelAdaptor::restoreWayBack(const PageWayBack& way) {
    m_model.changePanel([&](NotchPanelState& s) {
        s.cameFromSearch = way.toSearch;
        s.cameFromAllTools = way.toAllTools;
        s.allToolsQuery = way.allToolsQuery;
    });
}

void NotchModelAdaptor::clearHeldPanelOrder() {
    if (m_model.panel().heldPanelOrder) m_model.setHeldPanelOrder({});
}

void NotchModelAdaptor::selectFirstStop() {
    const auto listed = panelVeskIDs();
    if (!listed.empty()) {
        m_model.setSelectedVeskID(QString::fromStdString(listed.front()));
        return;
    }
    m_model.setSelectedVeskID({});
    const auto shown = ToolTray::visible(m_data.trayTools(), m_data.trayTitleWidth);
    m_model.setSelectedToolID(shown.empty() ? QString() : QString::fromStdString(shown.front().id));
}

std::optional<std::string> NotchModelAdaptor::peekVeskID() const {
    const auto& peek = m_data.store().peek();
    if (!peek) return std::nullopt;
    return peek->veskID;
}

std::vector<std::string> NotchModelAdaptor::panelVeskIDs() const {
    std::vector<std::string> ids;
    for (const auto& vesk : m_data.arrangement().panelVesks()) ids.push_back(vesk->id());
    return ids;
}

}  // namespace nimbril
