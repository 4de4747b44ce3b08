#include "app/settings/qt/settings_selection_object.h"

#include "app/settings/support/settings_selection.h"

namespace nimbril {

namespace {
constexpr SettingsPane kPanes[] = {SettingsPane::general,  SettingsPane::extensions, SettingsPane::agents,
                                   SettingsPane::webhooks, SettingsPane::feedback,   SettingsPane::about};
}

SettingsSelectionObject::SettingsSelectionObject(SettingsSelection& selection, QObject* parent)
    : QObject(parent), m_selection(&selection) {
    m_selection->onChanged = [this] { emit paneChanged(); };
}

SettingsSelectionObject::~SettingsSelectionObject() { release(); }

void SettingsSelectionObject::release() {
    if (m_selection) m_selection->onChanged = [] {};
    m_selection = nullptr;
}

int SettingsSelectionObject::pane() const { return m_selection ? static_cast<int>(m_selection->pane()) : 0; }

void SettingsSelectionObject::setPane(int index) {
    if (!m_selection || index < 0 || index >= static_cast<int>(std::size(kPanes))) return;
    m_selection->setPane(kPanes[index]);
}

}  // namespace nimbril
