#pragma once

#include <QObject>

namespace nimbril {

class SettingsSelection;

// The shared selection's pane as the window's sidebar binds it: its index in sidebar order.
// Choosing no row (-1) keeps the pane.
class SettingsSelectionObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pane READ pane WRITE setPane NOTIFY paneChanged)

public:
    explicit SettingsSelectionObject(SettingsSelection& selection, QObject* parent = nullptr);
    ~SettingsSelectionObject() override;

    // Lets go of the selection, which may end before the window's engine.
    void release();

    int pane() const;
    void setPane(int index);

signals:
    void paneChanged();

private:
    SettingsSelection* m_selection;
};

}  // namespace nimbril
