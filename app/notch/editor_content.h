#pragma once

#include "app/layout/notch_layout.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/editor_content_ports.h"
#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <string>

namespace nimbril {

class LayoutEditorModel;
class NotchData;
struct NotchDirectory;

// What the layout editor's panel preview, tray, dock and inspector draw, recomputed from the
// editor's draft, the live cards, the catalog, the directory and the tool registry whenever one of
// them changes, and what their presses do. Every press is one change of the draft, announced by
// the editor model. Main thread only.
class EditorContent final : public QObject {
    Q_OBJECT
    // The `editorPanelLine` values, top to bottom.
    Q_PROPERTY(QVariantList panelLines READ panelLines NOTIFY changed)
    Q_PROPERTY(bool panelCompact READ panelCompact NOTIFY changed)
    // Each {key, title, fits}, in tray order.
    Q_PROPERTY(QVariantList trayWords READ trayWords NOTIFY changed)
    Q_PROPERTY(bool trayOverflows READ trayOverflows NOTIFY changed)
    // Each {title, entries: [{id, title, icon, summary, needs, placed, action, isTool}]}.
    Q_PROPERTY(QVariantList dockGroups READ dockGroups NOTIFY changed)
    // Each {id, title, icon, byline}: the listings shown.
    Q_PROPERTY(QVariantList dockListings READ dockListings NOTIFY changed)
    Q_PROPERTY(bool showsBrowseAll READ showsBrowseAll NOTIFY changed)
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY changed)
    Q_PROPERTY(QString addQuery READ addQuery WRITE setAddQuery NOTIFY changed)
    // The ears' live chips, by key: {chip, look, compactChip, compactLook}, the closed notch's
    // own chip (a single card, never marked for setup) in the key's style and icon-only. A key
    // with no live card has none.
    Q_PROPERTY(QVariantMap earChips READ earChips NOTIFY changed)
    // The selected item's inspector; empty while nothing is selected.
    Q_PROPERTY(QVariantMap inspector READ inspector NOTIFY changed)

public:
    using Ports = EditorContentPorts;

    // The search waits this long after the field was asked to open before it takes what was typed.
    static constexpr double kSearchDelay = 0.04;

    EditorContent(LayoutEditorModel& editor, NotchData& data, NotchDirectory& directory, Scheduler& scheduler,
                  Ports ports, QObject* parent = nullptr);
    ~EditorContent() override;

    QVariantList panelLines() const { return m_panelLines; }
    bool panelCompact() const { return m_panelCompact; }
    QVariantList trayWords() const { return m_trayWords; }
    bool trayOverflows() const { return m_trayOverflows; }
    QVariantList dockGroups() const { return m_dockGroups; }
    QVariantList dockListings() const { return m_dockListings; }
    bool showsBrowseAll() const { return m_showsBrowseAll; }
    QString noMatchText() const { return m_noMatchText; }
    QString addQuery() const;
    void setAddQuery(const QString& query);
    QVariantMap inspector() const { return m_inspector; }
    QVariantMap earChips() const { return m_earChips; }

    // Stops following the cards and the tools, and drops pending searches: the editor has ended
    // and this waits only for its deferred deletion, which may come after the data is gone.
    Q_INVOKABLE void release();

    // The dock came on screen (not in a static render): the directory is reloaded when stale.
    Q_INVOKABLE void dockShown();
    // The search field took or lost the keyboard focus.
    Q_INVOKABLE void searchFocused(bool focused);
    // A click on an addable row, or its drop elsewhere than a place.
    Q_INVOKABLE void addFromDock(const QString& id);
    // Return in the search field: adds the first candidate, else opens the first listing, else
    // nothing. True when something happened.
    Q_INVOKABLE bool submitSearch();
    // A listing, or "Browse All…" with an empty id: saves the layout, then shows the directory.
    Q_INVOKABLE void openListing(const QString& id);

    // The inspector's presses, on the selected item.
    Q_INVOKABLE void chooseRule(const QString& rule);
    Q_INVOKABLE void chooseStyle(const QString& style);
    Q_INVOKABLE void pin(const QString& side);
    Q_INVOKABLE void chooseSize(const QString& size);
    // An empty name is "Automatic".
    Q_INVOKABLE void chooseTint(const QString& tint);
    Q_INVOKABLE void flipPeeks();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void removeSelected();
    Q_INVOKABLE void closeInspector();

signals:
    void changed();
    // The dock's field is asked to take the focus.
    void focusSearch();

private:
    void refresh();
    void searchRequested();
    void edit(const std::function<void(NotchLayout& draft, const std::string& key)>& change);
    QVariantList computePanel();
    QVariantList computeTray();
    void computeDock();
    QVariantMap computeInspector();
    QVariantMap computeEarChips();

    LayoutEditorModel& m_editor;
    NotchData& m_data;
    NotchDirectory& m_directory;
    Scheduler& m_scheduler;
    Ports m_ports;
    Subscription m_storeObserver;
    Subscription m_registry;
    // Pending searches reach the editor only while this lives.
    std::shared_ptr<char> m_life = std::make_shared<char>();

    QVariantList m_panelLines;
    bool m_panelCompact = false;
    QVariantList m_trayWords;
    bool m_trayOverflows = false;
    QVariantList m_dockGroups;
    QVariantList m_dockListings;
    bool m_showsBrowseAll = false;
    QString m_noMatchText;
    QVariantMap m_inspector;
    QVariantMap m_earChips;
};

}  // namespace nimbril
