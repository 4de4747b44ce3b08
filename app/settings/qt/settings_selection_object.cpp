#include "app/settings/qt/settings_selection_object.h"

#include "app/settings/support/settings_selection.h"

namespace nimbril {

namespace {
constexpr SettingsPane kPanes[] = {SettingsPane::general,  SettingsPane::extensions, SettingsPane::agents,
                                   SettingsPane::webhooks, SettingsPane::feedback,   SettingsPane::about};
}

SettingsSelectionObject::SettingsSelectionObject(SettingsSelection& selection, QObject* parent)
    : QObject(parent), m_selection(selection) {
    m_selection.onChanged = [this] { emit paneChanged(); };
}

SettingsSelectionObject::~SettingsSelectionObject() {
    m_selection.onChanged = [] {};
}

int SettingsSelectionObject::pane() const { return static_cast<int>(m_selection.pane()); }

void SettingsSelectionObject::setPane(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kPanes))) return;
    m_selection.setPane(kPanes[index]);
}

}  // namespace nimbril
