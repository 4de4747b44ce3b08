#include "app/notch/open_panel/open_panel_presenter.h"

#include <QFontMetricsF>

#include "app/design/fonts.h"
#include "app/design/icon_tint_colors.h"
#include "app/design/qt_colors.h"
#include "app/design/typography.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/detail_rules.h"
#include "app/notch/open_panel/panel_list_rules.h"
#include "app/notch/open_panel/panel_unit_value.h"
#include "app/notch/open_panel/row_catch_up.h"
#include "app/notch/open_panel/tool_page_sessions.h"
#include "app/notch/open_panel/tool_tray.h"
#include "app/notch/view_interactions.h"
#include "app/render/components/action_value.h"
#include "app/render/components/card_forms.h"
#include "app/tools/tool_registry.h"

namespace nimbril {
namespace {

static_assert(int(PanelBody::AddRow) == OpenPanelPresenter::AddRow &&
              int(PanelBody::EmptyState) == OpenPanelPresenter::EmptyState &&
              int(PanelBody::Hero) == OpenPanelPresenter::Hero &&
              int(PanelBody::HeldHero) == OpenPanelPresenter::HeldHero &&
              int(PanelBody::List) == OpenPanelPresenter::List);

QString text(const std::string& s) { return QString::fromStdString(s); }

// The band's title font, as the header draws it.
TitleWidth bandTitleWidth() {
    return [](std::string_view title) {
        return QFontMetricsF(Fonts::font(Typography::title))
            .horizontalAdvance(QString::fromUtf8(title.data(), qsizetype(title.size())));
    };
}

}  // namespace

OpenPanelPresenter::OpenPanelPresenter(Ports ports, QObject* parent)
    : QObject(parent),
      m_data(ports.data),
      m_sessions(ports.sessions),
      m_model(ports.model),
      m_scheduler(ports.scheduler),
      m_interactions(&ports.interactions),
      m_toolPage(ports.scheduler),
      m_titleWidth(ports.titleWidth ? std::move(ports.titleWidth) : bandTitleWidth()),
      m_observers({[this]() -> const NotchPanelState& { return m_model.panel(); },
                   [this](const std::function<void(NotchPanelState&)>& change) { m_model.changePanel(change); },
                   ports.data, ports.scheduler}),
      m_allTools(ports.data.tools(), ports.data.layouts(), ports.model, ports.interactions),
      m_searchPage(ports.data, ports.directory, ports.model, ports.scheduler, ports.interactions),
      m_quickAddPage(ports.data, ports.model, ports.scheduler, ports.interactions),
      m_dropPage(ports.data, ports.shelf, ports.model, ports.scheduler) {
    m_observers.focusChanged = [this] { emit focusedVeskIDChanged(); };
    m_storeObserver = m_data.store().observe([this](const VeskStore::Change& change) {
        if (change.property != VeskStore::Property::vesks) return;
        followChurn(change.vesks);
        m_observers.cardsChanged();
        if (!m_churning)
            refresh(Cause::cards);
        else if (!m_churnFollow.isScheduled())
            m_churnFollow.schedule(kChurnFollow, [this] { refresh(Cause::cards); });
    });
    m_layoutObserver = m_data.layouts().observe([this] {
        m_observers.cardsChanged();
        refresh();
    });
    m_registry = m_data.tools().subscribe([this] { refresh(); });
    auto follow = [this](auto signal, std::function<void()> also = {}) {
        m_connections.push_back(connect(&m_model, signal, this, [this, also] {
            if (also) also();
            refresh();
        }));
    };
    follow(&NotchViewModel::selectedVeskIDChanged, [this] { m_observers.selectionChanged(); });
    follow(&NotchViewModel::isPointerInPanelChanged, [this] { m_observers.pointerInPanelChanged(); });
    follow(&NotchViewModel::openVeskIDChanged, [this] { m_observers.openCardChanged(); });
    follow(&NotchViewModel::openToolIDChanged);
    follow(&NotchViewModel::dropChanged);
    follow(&NotchViewModel::toolInputChanged);
    follow(&NotchViewModel::heldPanelOrderChanged);
    follow(&NotchViewModel::geometryChanged);
    follow(&NotchViewModel::pendingOptionEditChanged, [this] { takePendingEdit(); });
    refresh();
}

OpenPanelPresenter::~OpenPanelPresenter() {
    for (const auto& connection : m_connections) disconnect(connection);
}

void OpenPanelPresenter::refresh(Cause cause) {
    // Whatever asked, the cards are taken in as they are now.
    m_churnFollow.cancel();
    const NotchPanelState& state = m_model.panel();
    const std::vector<PanelUnit> units = m_observers.units();
    const std::vector<ToolDescriptor> tray = m_data.trayTools();

    std::vector<KeyedRowsModel::Row> rows;
    rows.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const PanelUnit& unit = units[i];
        PanelUnitValue value(unit, continuesRun(units, i));
        if (unit.kind == PanelUnit::Kind::Setup) {
            value = PanelUnitValue(unit, false, setupRowSource(unit.key, m_data.describe(unit.key)),
                                   setupRowSummary(unit.key, m_data.catalog()));
        }
        rows.push_back({unit.id(), QVariant::fromValue(value)});
    }
    takeInUnits(std::move(rows));

    m_body = Body(panelBody(units, state.heldPanelOrder, !tray.empty()));
    m_compact = listDensity(units) == ListDensity::Compact;
    m_hero = units.empty() || units.front().vesks.empty() ? VeskValue() : VeskValue(units.front().vesks.front());
    m_listHeight = panelListHeight(!tray.empty());
    const std::vector<ToolDescriptor> shown = ToolTray::visible(tray, m_data.trayTitleWidth);
    m_trayTools.clear();
    for (const ToolDescriptor& tool : shown)
        m_trayTools.append(QVariantMap{{"id", text(tool.id)}, {"title", text(tool.title)}, {"icon", text(tool.icon)}});
    m_showsTray = !tray.empty();
    m_showsAllTools = trayShowsAllTools(tray.size(), m_data.tools().descriptors().size(), shown.size());

    const VeskPtr open = state.openVeskID ? m_data.store().vesk(*state.openVeskID) : nullptr;
    OpenPanelFacts facts;
    std::optional<ToolDescriptor> tool;
    if (state.openToolID)
        if (const auto found = m_data.tools().tool(*state.openToolID)) tool = found->descriptor();
    facts.toolKnown = tool.has_value();
    facts.dropUnderway = m_model.drop().phase().has_value();
    if (tool) facts.toolTitle = tool->title;
    if (open) {
        facts.openTitle = open->payload.title;
        facts.openSourceTitle = open->source.title;
    }
    m_page = Page(openPanelPage(state, facts));
    followToolPage(state);
    const auto heading = openHeading(state, facts, m_titleWidth);
    m_heading = heading ? std::optional<QString>(text(*heading)) : std::nullopt;
    m_headerHeight = m_model.geometry().bandHeight();

    m_openVesk = open;
    rebuildDetail(open);
    ++m_revision;
    m_searchPage.follow(m_page == Search);
    m_quickAddPage.follow(m_page == QuickAdd);
    // The drop page shows the drop, the tools and the layout, never the cards.
    if (cause != Cause::cards) m_dropPage.refresh();
    emit changed();
}

void OpenPanelPresenter::takeInUnits(std::vector<KeyedRowsModel::Row> units) {
    if (!m_churning && m_unitsToCome == 0) {
        m_units.setRows(std::move(units));
        return;
    }
    m_wantedUnits = std::move(units);
    catchUpUnits();
}

void OpenPanelPresenter::catchUpUnits() {
    m_unitsCatchUp.cancel();
    std::vector<std::string> held;
    held.reserve(m_units.rows().size());
    for (const KeyedRowsModel::Row& row : m_units.rows()) held.push_back(row.key);
    std::vector<std::string> wanted;
    wanted.reserve(m_wantedUnits.size());
    for (const KeyedRowsModel::Row& row : m_wantedUnits) wanted.push_back(row.key);
    const std::vector<std::size_t> step = RowCatchUp::nextStep(held, wanted, kUnitsPerTurn);
    std::vector<KeyedRowsModel::Row> rows;
    rows.reserve(step.size());
    for (std::size_t i : step) rows.push_back(m_wantedUnits[i]);
    m_units.setRows(std::move(rows));
    const int toCome = int(m_wantedUnits.size()) - m_units.rowCount();
    if (toCome != m_unitsToCome) {
        m_unitsToCome = toCome;
        emit unitsToComeChanged();
    }
    if (toCome > 0)
        m_unitsCatchUp.schedule(0, [this] { catchUpUnits(); });
    else
        m_wantedUnits.clear();
}

void OpenPanelPresenter::followChurn(const VeskListChange& change) {
    const bool bulk = change.inserted.size() + change.removed.size() >= kChurnCards;
    if (!bulk && !m_churning) return;
    // The churn lasts while bulk changes keep coming; a small change meanwhile does not end it.
    if (bulk) m_churnEnd.schedule(kChurnQuiet, [this] { endChurn(); });
    if (bulk && !m_churning) {
        m_churning = true;
        emit churningChanged();
    }
}

void OpenPanelPresenter::endChurn() {
    // The last cards put off come in first, and the rows they bring are made a piece at a time
    // like the others before the list makes its rows at once again.
    if (m_churnFollow.isScheduled()) {
        refresh(Cause::cards);
        m_churnEnd.schedule(kChurnQuiet, [this] { endChurn(); });
        return;
    }
    m_churning = false;
    emit churningChanged();
}

void OpenPanelPresenter::followToolPage(const NotchPanelState& state) {
    std::shared_ptr<NotchTool> tool = state.openToolID ? m_data.tools().tool(*state.openToolID) : nullptr;
    if (!tool) {
        m_toolSession.reset();
        m_toolOpening.reset();
        m_toolPage.setSession(nullptr);
        return;
    }
    // A page stays with its session until it is opened anew.
    auto opening = std::make_pair(*state.openToolID, state.toolInput);
    if (m_toolSession && m_toolOpening == opening) return;
    m_toolOpening = std::move(opening);
    m_toolSession = m_sessions.session(std::move(tool), state.toolInput);
    m_toolPage.setSession(m_toolSession);
}

void OpenPanelPresenter::rebuildDetail(const VeskPtr& open) {
    const std::optional<std::string> id = open ? std::optional<std::string>(open->payload.id) : std::nullopt;
    if (id != m_detailID) {
        // Another card's page: its own quick room and its own option rows.
        m_detailID = id;
        m_keepsQuickRoom = false;
        // A field still open on the page that goes gives the keyboard back, committing nothing.
        // The views of the old rows go on the next turn of the loop, so the rows wait for them.
        for (auto& row : m_optionRows) {
            if (row->isEditing()) row->cancel();
            row.release()->deleteLater();
        }
        m_optionRows.clear();
        if (open) {
            if (const auto options = m_data.options(open->source.id)) {
                for (const PreferenceDefinition& definition : options->definitionsOnVesk(open->payload.id)) {
                    std::optional<OptionSuggester> suggester;
                    if (auto found = options->suggesters.find(definition.name); found != options->suggesters.end())
                        suggester = found->second;
                    auto row = std::make_unique<OptionRow>(definition, options->backing, open->source.id,
                                                           std::move(suggester), m_scheduler);
                    row->onNeedKeyboard = [this](bool needed) {
                        if (m_interactions) m_interactions->setNeedsKeyboard(needed);
                    };
                    m_optionRows.push_back(std::make_unique<OptionRowObject>(std::move(row)));
                }
            }
        }
        emit optionRowsChanged();
        takePendingEdit();
    }
    m_quickChoices.clear();
    m_quickCounts.clear();
    m_opens = false;
    m_settingsTitle.clear();
    m_heroNamesItself = false;
    if (!open) return;
    const std::vector<VeskAction> choices = open->payload.quickChoices();
    for (const VeskAction& action : choices) m_quickChoices.append(QVariant::fromValue(ActionValue(action)));
    for (std::size_t count : quickChoiceCounts(choices.size())) m_quickCounts.append(int(count));
    m_keepsQuickRoom = nimbril::keepsQuickRoom(m_keepsQuickRoom, !choices.empty());
    const DetailFooter footer = detailFooter(*open);
    m_opens = footer.opens;
    m_settingsTitle = text(footer.settingsTitle.value_or(""));
    m_heroNamesItself = nimbril::heroNamesItself(m_titleWidth(open->payload.title));
}

void OpenPanelPresenter::takePendingEdit() {
    const auto& pending = m_model.panel().pendingOptionEdit;
    if (!pending) return;
    for (const auto& row : m_optionRows) {
        if (!row->row().takePendingEdit(pending->name, pending->text)) continue;
        m_model.changePanel([](NotchPanelState& s) { s.pendingOptionEdit.reset(); });
        return;
    }
}

QVariant OpenPanelPresenter::openTint() const { return m_openVesk ? tint(VeskValue(m_openVesk)) : QVariant(); }

QList<QObject*> OpenPanelPresenter::optionRows() const {
    QList<QObject*> list;
    for (const auto& row : m_optionRows) list.append(row.get());
    return list;
}

QString OpenPanelPresenter::focusedVeskID() const { return text(m_observers.focusedVeskID().value_or("")); }

void OpenPanelPresenter::shown() { m_observers.shown(); }

void OpenPanelPresenter::focusMoved(const QString& id, bool byPointerPress) {
    m_observers.focusMoved(id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString()), byPointerPress);
}

QVariant OpenPanelPresenter::tint(const VeskValue& vesk, int) const {
    const Vesk* card = vesk.get();
    if (!card) return {};
    const auto& appearance = m_data.layouts().layout().appearance;
    auto found = appearance.find(card->payload.id);
    if (found == appearance.end()) found = appearance.find(card->source.id);
    if (found == appearance.end() || !found->second.tint) return {};
    return toQColor(color(*found->second.tint));
}

double OpenPanelPresenter::rowArrivalDelay(int index, bool reduceMotion) const {
    return nimbril::rowArrivalDelay(std::size_t(std::max(index, 0)), reduceMotion);
}

void OpenPanelPresenter::openLink() {
    if (m_openVesk && m_openVesk->payload.url && m_interactions)
        m_interactions->interactions().openURL(*m_openVesk->payload.url);
}

void OpenPanelPresenter::openSourceSettings() {
    if (m_openVesk) setUp(text(m_openVesk->source.id));
}

void OpenPanelPresenter::setUp(const QString& sourceID) {
    if (m_interactions) m_interactions->interactions().openSettings(sourceID.toStdString());
}

void OpenPanelPresenter::editLayout() {
    if (m_interactions) m_interactions->interactions().editLayout();
}

void OpenPanelPresenter::back() {
    m_model.back();
    const NotchPanelState& state = m_model.panel();
    const bool typing = state.isOnPage(NotchPanelState::kSearchPage) || state.isOnPage(NotchPanelState::kAllToolsPage);
    if (m_interactions) m_interactions->setNeedsKeyboard(typing);
}

void OpenPanelPresenter::beginSearch() { m_model.beginSearch(QString()); }

void OpenPanelPresenter::openTool(const QString& id) { m_model.openTool(id); }

}  // namespace nimbril
