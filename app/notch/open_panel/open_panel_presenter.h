#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/keyed_rows_model.h"
#include "app/notch/open_panel/all_tools_model.h"
#include "app/notch/open_panel/drop_page_presenter.h"
#include "app/notch/open_panel/open_panel_observers.h"
#include "app/notch/open_panel/open_panel_page.h"
#include "app/notch/open_panel/option_row_object.h"
#include "app/notch/open_panel/quick_add_page_presenter.h"
#include "app/notch/open_panel/search_page_presenter.h"
#include "app/render/components/vesk_value.h"
#include "app/render/tool_page/tool_page_model.h"
#include "app/tools/tool_input.h"

namespace nimbril {

class ToolSession;

class NotchData;
class NotchViewModel;
class ToolPageSessions;
class ViewInteractions;
struct NotchDirectory;
struct NotchShelfDrop;

// What one notch's open panel draws: the page and its heading, the units of its list with how the
// list is drawn, the tool tray, and the open card's detail with its quick choices, footer and
// option rows. Everything is recomputed from the cards, the layout and the notch's state when
// one of them changes; the observers keep the selection, focus, held order and open card in step.
// Main thread only.
class OpenPanelPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root makes one open panel per notch.")
    // Role "unit": a panelUnit value per unit of the moment, keyed by the unit's id.
    Q_PROPERTY(QAbstractListModel* units READ units CONSTANT)
    // Grows with every recomputation, for bindings that ask through functions.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(bool compact READ compact NOTIFY changed)
    Q_PROPERTY(nimbril::VeskValue hero READ hero NOTIFY changed)
    Q_PROPERTY(double listHeight READ listHeight NOTIFY changed)
    // True while cards come and go in bulk (a flood of posted cards): the list makes the rows that
    // come into view meanwhile a piece at a time, between other work, instead of at once.
    Q_PROPERTY(bool churning READ churning NOTIFY churningChanged)
    // How many units of the moment `units` has yet to take in: while the cards churn it takes in
    // at most kUnitsPerTurn new units a turn of the loop, so that a flood that replaces hundreds of
    // them never makes hundreds of the list's slots in one turn.
    Q_PROPERTY(int unitsToCome READ unitsToCome NOTIFY unitsToComeChanged)
    // Each {id, title, icon}, in tray order: the kept tools that fit the tray.
    Q_PROPERTY(QVariantList trayTools READ trayTools NOTIFY changed)
    Q_PROPERTY(bool showsAllTools READ showsAllTools NOTIFY changed)
    // The tray row shows while some tool is kept, even when none of them fits.
    Q_PROPERTY(bool showsTray READ showsTray NOTIFY changed)
    Q_PROPERTY(nimbril::AllToolsModel* allTools READ allTools CONSTANT)
    Q_PROPERTY(Page page READ page NOTIFY changed)
    Q_PROPERTY(bool hasHeading READ hasHeading NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(double headerHeight READ headerHeight NOTIFY changed)
    Q_PROPERTY(nimbril::VeskValue openVesk READ openVesk NOTIFY changed)
    Q_PROPERTY(QVariant openTint READ openTint NOTIFY changed)
    Q_PROPERTY(bool heroNamesItself READ heroNamesItself NOTIFY changed)
    // The open card's quick choices (veskAction values) and how many of them each line tries.
    Q_PROPERTY(QVariantList quickChoices READ quickChoices NOTIFY changed)
    Q_PROPERTY(QVariantList quickCounts READ quickCounts NOTIFY changed)
    Q_PROPERTY(bool keepsQuickRoom READ keepsQuickRoom NOTIFY changed)
    Q_PROPERTY(bool opens READ opens NOTIFY changed)
    Q_PROPERTY(QString settingsTitle READ settingsTitle NOTIFY changed)
    Q_PROPERTY(QList<QObject*> optionRows READ optionRows NOTIFY optionRowsChanged)
    Q_PROPERTY(QString focusedVeskID READ focusedVeskID NOTIFY focusedVeskIDChanged)
    Q_PROPERTY(nimbril::SearchPagePresenter* searchPage READ searchPage CONSTANT)
    Q_PROPERTY(nimbril::QuickAddPagePresenter* quickAddPage READ quickAddPage CONSTANT)
    // The open tool's page, over toolSession().
    Q_PROPERTY(nimbril::ToolPageModel* toolPage READ toolPage CONSTANT)
    // The file drop's page, over the notch's drop session.
    Q_PROPERTY(nimbril::DropPagePresenter* dropPage READ dropPage CONSTANT)

public:
    // OpenPanelPage: the page the panel shows.
    enum Page {
        Drop = int(OpenPanelPage::Drop),
        Search = int(OpenPanelPage::Search),
        QuickAdd = int(OpenPanelPage::QuickAdd),
        AllTools = int(OpenPanelPage::AllTools),
        Tool = int(OpenPanelPage::Tool),
        Detail = int(OpenPanelPage::Detail),
        Panel = int(OpenPanelPage::Panel)
    };
    Q_ENUM(Page)
    // PanelBody, in its order: how the panel's own page draws its units.
    enum Body { AddRow, EmptyState, Hero, HeldHero, List };
    Q_ENUM(Body)
    // PanelUnit::Kind: how a unit of the list is drawn (PanelUnitValue::kind).
    enum UnitKind {
        RowUnit = int(PanelUnit::Kind::Row),
        CardUnit = int(PanelUnit::Kind::Card),
        TilesUnit = int(PanelUnit::Kind::Tiles),
        SetupUnit = int(PanelUnit::Kind::Setup)
    };
    Q_ENUM(UnitKind)

    // All but the title measure must outlive this.
    struct Ports {
        NotchData& data;
        // What the search page lists of the directory, and where its rows open.
        NotchDirectory& directory;
        // Where the drop page puts files held on the shelf.
        NotchShelfDrop& shelf;
        ToolPageSessions& sessions;
        NotchViewModel& model;
        Scheduler& scheduler;
        ViewInteractions& interactions;
        // The band's title in its font unless given.
        TitleWidth titleWidth = {};
    };

    explicit OpenPanelPresenter(Ports ports, QObject* parent = nullptr);
    ~OpenPanelPresenter() override;

    KeyedRowsModel* units() { return &m_units; }
    int revision() const { return m_revision; }
    Body body() const { return m_body; }
    bool compact() const { return m_compact; }
    VeskValue hero() const { return m_hero; }
    double listHeight() const { return m_listHeight; }
    bool churning() const { return m_churning; }
    int unitsToCome() const { return m_unitsToCome; }
    QVariantList trayTools() const { return m_trayTools; }
    bool showsAllTools() const { return m_showsAllTools; }
    bool showsTray() const { return m_showsTray; }
    AllToolsModel* allTools() { return &m_allTools; }
    Page page() const { return m_page; }
    bool hasHeading() const { return m_heading.has_value(); }
    QString heading() const { return m_heading.value_or(QString()); }
    double headerHeight() const { return m_headerHeight; }
    VeskValue openVesk() const { return VeskValue(m_openVesk); }
    QVariant openTint() const;
    bool heroNamesItself() const { return m_heroNamesItself; }
    QVariantList quickChoices() const { return m_quickChoices; }
    QVariantList quickCounts() const { return m_quickCounts; }
    bool keepsQuickRoom() const { return m_keepsQuickRoom; }
    bool opens() const { return m_opens; }
    QString settingsTitle() const { return m_settingsTitle; }
    QList<QObject*> optionRows() const;
    QString focusedVeskID() const;
    SearchPagePresenter* searchPage() { return &m_searchPage; }
    QuickAddPagePresenter* quickAddPage() { return &m_quickAddPage; }
    // The session of the open tool's page; null when no tool page is open or the notch has no
    // sessions.
    const std::shared_ptr<ToolSession>& toolSession() const { return m_toolSession; }
    ToolPageModel* toolPage() { return &m_toolPage; }
    DropPagePresenter* dropPage() { return &m_dropPage; }

    // The panel content came on screen.
    Q_INVOKABLE void shown();
    // Focus moved to the card `id` (empty: to none), by a pointer press or by the keyboard.
    Q_INVOKABLE void focusMoved(const QString& id, bool byPointerPress);
    // The icon tint the layout gives the card, or undefined.
    Q_INVOKABLE QVariant tint(const nimbril::VeskValue& vesk, int revision = 0) const;
    // Seconds the row at `index` waits before it arrives in a freshly shown list.
    Q_INVOKABLE double rowArrivalDelay(int index, bool reduceMotion) const;
    // The footer's buttons of the open card.
    Q_INVOKABLE void openLink();
    Q_INVOKABLE void openSourceSettings();
    Q_INVOKABLE void setUp(const QString& sourceID);
    Q_INVOKABLE void editLayout();
    // The Back button: back one page, and the keyboard for the search and All Tools pages only.
    Q_INVOKABLE void back();
    Q_INVOKABLE void beginSearch();
    Q_INVOKABLE void openTool(const QString& id);

    // Recomputes everything from the cards, the layout and the notch's state.
    void refresh() { refresh(Cause::other); }

    // A publication that brings or takes this many cards or more is bulk; the list is churning
    // until none has come for kChurnQuiet seconds. Meanwhile the list takes in what the cards
    // became at most once every kChurnFollow seconds, as one change, so a card that comes and goes
    // in between never reaches it.
    static constexpr std::size_t kChurnCards = 8;
    static constexpr double kChurnQuiet = 0.3;
    static constexpr double kChurnFollow = 0.2;
    // New units the list takes in a turn while the cards churn: what a few milliseconds of making
    // slots cost. The units it holds are moved, changed and removed at once all the same.
    static constexpr std::size_t kUnitsPerTurn = 50;

signals:
    void changed();
    void optionRowsChanged();
    void focusedVeskIDChanged();
    void churningChanged();
    void unitsToComeChanged();

private:
    // What asked for a refresh: a change of the cards alone leaves the drop page as it was.
    enum class Cause { cards, other };
    void refresh(Cause cause);
    void rebuildDetail(const VeskPtr& open);
    // Asks for the open tool's session when the page or what it was opened with changed.
    void followToolPage(const NotchPanelState& state);
    void takePendingEdit();
    // Brings `units` to the units of the moment at once, or while the cards churn (and until it
    // has caught up with them) a bounded step a turn through catchUpUnits().
    void takeInUnits(std::vector<KeyedRowsModel::Row> units);
    void catchUpUnits();
    void followChurn(const VeskListChange& change);
    void endChurn();

    NotchData& m_data;
    ToolPageSessions& m_sessions;
    NotchViewModel& m_model;
    Scheduler& m_scheduler;
    QPointer<ViewInteractions> m_interactions;
    ToolPageModel m_toolPage;
    TitleWidth m_titleWidth;
    OpenPanelObservers m_observers;
    KeyedRowsModel m_units{"unit"};
    // While `units` catches up, the units of the moment it is on its way to.
    std::vector<KeyedRowsModel::Row> m_wantedUnits;
    int m_unitsToCome = 0;
    Subscription m_storeObserver;
    Subscription m_layoutObserver;
    Subscription m_registry;
    std::vector<QMetaObject::Connection> m_connections;
    AllToolsModel m_allTools;

    int m_revision = 0;
    Body m_body = EmptyState;
    bool m_compact = false;
    VeskValue m_hero;
    double m_listHeight = 0;
    bool m_churning = false;
    ScheduledTask m_churnEnd{m_scheduler};
    // The cards' refresh put off while they churn.
    ScheduledTask m_churnFollow{m_scheduler};
    ScheduledTask m_unitsCatchUp{m_scheduler};
    QVariantList m_trayTools;
    bool m_showsAllTools = false;
    bool m_showsTray = false;
    Page m_page = Panel;
    std::optional<QString> m_heading;
    double m_headerHeight = 0;
    VeskPtr m_openVesk;
    std::optional<std::string> m_detailID;
    bool m_heroNamesItself = false;
    QVariantList m_quickChoices;
    QVariantList m_quickCounts;
    bool m_keepsQuickRoom = false;
    bool m_opens = false;
    QString m_settingsTitle;
    std::vector<std::unique_ptr<OptionRowObject>> m_optionRows;
    std::shared_ptr<ToolSession> m_toolSession;
    std::optional<std::pair<std::string, ToolInput>> m_toolOpening;
    SearchPagePresenter m_searchPage;
    QuickAddPagePresenter m_quickAddPage;
    DropPagePresenter m_dropPage;
};

}  // namespace nimbril
