#pragma once

#include "app/notch/edit/editor_frame_rules.h"
#include "app/model/store/vesk.h"
#include "app/notch/edit/layout_editor.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <string>
#include <vector>

namespace nimbril {

// The layout editor as the editor's views observe it. Owns the plain editor the notch's keys
// drive; every change made here or through editor() is announced by changed(), which notifies
// each group of properties only when it differs. Places are named "left", "right", "panel",
// "tray" and "dock"; frames are written by the views in the editor view's own coordinates.
class LayoutEditorModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList leftItems READ leftItems NOTIFY draftChanged)
    Q_PROPERTY(QVariantList rightItems READ rightItems NOTIFY draftChanged)
    Q_PROPERTY(QVariantList panelItems READ panelItems NOTIFY draftChanged)
    Q_PROPERTY(QVariantList trayItems READ trayItems NOTIFY draftChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY draftChanged)
    Q_PROPERTY(QString selectedZone READ selectedZone NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY selectionChanged)
    Q_PROPERTY(int reveals READ reveals NOTIFY selectionChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY dragChanged)
    Q_PROPERTY(QString dragZone READ dragZone NOTIFY dragChanged)
    Q_PROPERTY(QString dragKey READ dragKey NOTIFY dragChanged)
    Q_PROPERTY(bool dragIsTool READ dragIsTool NOTIFY dragChanged)
    // The chip under the pointer during a drag: the live card's title (else the catalog's; empty
    // when the catalog knows the key not, and no chip shows), the entry's symbol and its tint.
    Q_PROPERTY(QString dragTitle READ dragTitle NOTIFY dragChanged)
    Q_PROPERTY(QString dragSymbol READ dragSymbol NOTIFY dragChanged)
    Q_PROPERTY(QColor dragSymbolColor READ dragSymbolColor NOTIFY dragChanged)
    Q_PROPERTY(QString targetZone READ targetZone NOTIFY dragChanged)
    Q_PROPERTY(int targetIndex READ targetIndex NOTIFY dragChanged)
    Q_PROPERTY(QString fullEarWarning READ fullEarWarning NOTIFY dragChanged)
    Q_PROPERTY(bool leftAvailable READ leftAvailable NOTIFY dragChanged)
    Q_PROPERTY(bool rightAvailable READ rightAvailable NOTIFY dragChanged)
    Q_PROPERTY(QStringList setupsMenu READ setupsMenu CONSTANT)
    // The footer's buttons before its flexible space, left to right: each {kind ("setups",
    // "revert"), title, symbol}.
    Q_PROPERTY(QVariantList footerLeading READ footerLeading NOTIFY draftChanged)
    // What the panel, tray, dock and inspector draw; null until the notch binds it.
    Q_PROPERTY(QObject* content READ content NOTIFY contentChanged)

public:
    // `titleFor` names a key or tool id as the catalog does; empty when it knows none.
    LayoutEditorModel(NotchLayout layout, std::function<std::string(const std::string&)> titleFor,
                      QObject* parent = nullptr);

    LayoutEditor& editor() { return m_editor; }
    const LayoutEditor& editor() const { return m_editor; }
    // Announces what changed in the editor since the last announcement.
    void changed();

    QVariantList leftItems() const { return itemsOf(EditZone::ear(LayoutSide::Left)); }
    QVariantList rightItems() const { return itemsOf(EditZone::ear(LayoutSide::Right)); }
    QVariantList panelItems() const { return itemsOf(EditZone::panel()); }
    QVariantList trayItems() const { return itemsOf(EditZone::tray()); }
    bool hasChanges() const { return m_editor.hasChanges(); }
    QString selectedZone() const;
    QString selectedKey() const;
    int reveals() const { return m_editor.reveals(); }
    bool dragging() const { return m_editor.drag.has_value(); }
    QString dragZone() const;
    QString dragKey() const;
    bool dragIsTool() const { return m_editor.drag && m_editor.drag->item.isTool(); }
    // The dragged item's catalog title; empty when the catalog knows none (no preview then).
    QString dragTitle() const;
    QString dragSymbol() const;
    QColor dragSymbolColor() const;
    QString targetZone() const;
    int targetIndex() const;
    QString fullEarWarning() const;
    bool leftAvailable() const;
    bool rightAvailable() const;
    QStringList setupsMenu() const;
    QVariantList footerLeading() const;
    QObject* content() const { return m_content; }
    // Owned by this model from then on.
    void setContent(QObject* content);

    // A click on an item: selects it, or clears the selection when it was already selected.
    Q_INVOKABLE void toggleSelection(const QString& zone, const QString& key);
    Q_INVOKABLE void remove(const QString& zone, const QString& key);
    // The pointer moved during a drag of an item, in the editor view's coordinates. The tray's
    // items are tools; a dock row says whether it is one.
    Q_INVOKABLE void moveDrag(const QString& zone, const QString& key, double x, double y, bool isTool = false);
    Q_INVOKABLE void endDrag();
    Q_INVOKABLE void revert();
    Q_INVOKABLE void setZoneFrame(const QString& zone, double x, double y, double width, double height);
    Q_INVOKABLE void setItemFrame(const QString& zone, const QString& key, double x, double y, double width,
                                  double height);
    // The tallest the places' scroll may grow while the dock of `dockHeight` shows or not.
    Q_INVOKABLE double scrollLimit(bool dockShown, double dockHeight) const {
        return editorScrollLimit(dockShown, dockHeight);
    }
    // Carries out the setups menu's item at `index`: a starter is applied here; "import" or
    // "export" runs importSetup or exportSetup and is answered; "" for nothing.
    Q_INVOKABLE QString chooseSetup(int index);

    // What Import Setup… and Export Setup… do: the application's file panels.
    std::function<void()> importSetup = [] {};
    std::function<void()> exportSetup = [] {};

    // The catalog's symbol for a key or tool id; empty when it knows none.
    std::function<std::string(const std::string&)> symbolFor = [](const std::string&) { return std::string(); };

    // The catalog entry's id for a key (the tint of the dragged chip is kept under it), and the
    // store's live cards (whose title the dragged chip of a card shows).
    std::function<std::string(const std::string&)> entryIDFor = [](const std::string& key) { return key; };
    std::function<std::vector<VeskPtr>()> liveCards = [] { return std::vector<VeskPtr>{}; };

    // Leaves out of starters the sources that cannot be placed here.
    std::function<std::set<std::string>()> absentSources = [] { return std::set<std::string>{}; };

signals:
    void draftChanged();
    void selectionChanged();
    void dragChanged();
    // The dock's search text changed.
    void queryChanged();
    // Typing asked the dock's search field to open.
    void searchRequested();
    void contentChanged();

private:
    struct Seen {
        NotchLayout draft;
        std::optional<EditItem> selection;
        int reveals = 0;
        std::optional<LayoutEditor::DragState> drag;
        std::optional<LayoutSide> fullEar;
        Point location;
        std::string addQuery;
        int searchRequests = 0;
    };
    QVariantList itemsOf(EditZone zone) const;
    Seen seen() const;

    LayoutEditor m_editor;
    std::function<std::string(const std::string&)> m_titleFor;
    Seen m_seen;
    QObject* m_content = nullptr;
};

}  // namespace nimbril
