#include "app/notch/open_panel/search_page_presenter.h"

#include <QVariantMap>

#include <string>

#include "app/design/icon_tint_colors.h"
#include "app/design/qt_colors.h"
#include "app/layout/layout_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_ports.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/search/notch_search.h"
#include "app/notch/search/search_page.h"
#include "app/notch/view_interactions.h"
#include "app/render/components/vesk_value.h"

namespace nimbril {

namespace {

QString text(std::string_view value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }

static_assert(int(SearchRowTrailing::Kind::none) == SearchPagePresenter::NoTrailing &&
              int(SearchRowTrailing::Kind::glance) == SearchPagePresenter::GlanceTrailing &&
              int(SearchRowTrailing::Kind::capsule) == SearchPagePresenter::CapsuleTrailing &&
              int(SearchRowTrailing::Kind::time) == SearchPagePresenter::TimeTrailing &&
              int(SearchRowTrailing::Kind::note) == SearchPagePresenter::NoteTrailing);

// The card's tint from the layout's appearance, under its own id when listed there, else its source's.
QVariant tintOf(const VeskPtr& vesk, const NotchLayout& layout) {
    if (!vesk) return {};
    auto found = layout.appearance.find(vesk->payload.id);
    if (found == layout.appearance.end()) found = layout.appearance.find(vesk->source.id);
    if (found == layout.appearance.end() || !found->second.tint) return {};
    return toQColor(color(*found->second.tint));
}

// What a row stands for, so that a row showing the same result in the same place is kept: the
// top hit apart from the same result further down.
std::string rowKey(const SearchResult& result, bool isTopHit) {
    if (isTopHit) return "top:" + result.id;
    return "in:" + std::to_string(int(result.section)) + ":" + result.id;
}

}  // namespace

SearchPagePresenter::SearchPagePresenter(NotchData& data, NotchDirectory& directory, NotchViewModel& model,
                                         Scheduler& scheduler, ViewInteractions& interactions, QObject* parent)
    : QObject(parent),
      m_data(data),
      m_directory(directory),
      m_model(model),
      m_interactions(&interactions),
      m_focus(scheduler) {
    // Directly on the change, so keys handled right after an edit see the top hit selected; the
    // page ranks once for both.
    m_connections.push_back(connect(&m_model, &NotchViewModel::searchQueryChanged, this, [this] {
        m_resettingSelection = true;
        m_model.changePanel([](NotchPanelState& s) {
            s.searchSelection = 0;
            s.searchSelectionByArrows = false;
        });
        m_resettingSelection = false;
        if (m_active) refresh();
    }));
    // Keys that came while the field had no focus (it lost it, or they came after its first
    // hand-over) wait in the pending text: the field takes focus again and then them.
    m_connections.push_back(connect(&m_model, &NotchViewModel::pendingSearchChanged, this, [this] {
        if (m_active && m_fieldShown && !m_focus.isRunning() && !m_model.pendingSearch().isEmpty()) handOver();
    }));
    m_connections.push_back(connect(&m_model, &NotchViewModel::searchSelectionChanged, this, [this] {
        if (m_active && !m_resettingSelection) refresh();
    }));
    m_connections.push_back(connect(&m_model, &NotchViewModel::searchSelectionByArrowsChanged, this, [this] {
        if (m_active && !m_resettingSelection) refresh();
    }));
    if (m_interactions) {
        m_interactions->searchResults = [this] {
            return NotchSearch::results(m_model.searchQuery().toStdString(), m_data, m_directory).flat();
        };
    }
}

SearchPagePresenter::~SearchPagePresenter() {
    for (const auto& connection : m_connections) disconnect(connection);
    if (m_interactions) m_interactions->searchResults = nullptr;
}

QString SearchPagePresenter::placeholder() const { return text(SearchPage::kPlaceholder); }

QString SearchPagePresenter::escapeHint() const { return text(SearchPage::kEscapeHint); }

void SearchPagePresenter::follow(bool active) {
    if (!active && !m_active) return;
    m_active = active;
    if (active) {
        refresh();
        return;
    }
    m_focus.cancel();
}

void SearchPagePresenter::released() {
    if (!m_active) refresh();
}

void SearchPagePresenter::shown() {
    if (m_interactions) m_interactions->setNeedsKeyboard(true);
    m_directory.onRefreshDirectory();
}

void SearchPagePresenter::fieldShown() {
    m_fieldShown = true;
    handOver();
}

void SearchPagePresenter::handOver() {
    m_focus.start({[this] { emit focusRequested(); }, [this] { return !m_model.pendingSearch().isEmpty(); },
                   [this] {
                       const QString pending = m_model.pendingSearch();
                       if (pending.isEmpty()) return;
                       m_model.setPendingSearch(QString());
                       m_model.setSearchQuery(m_model.searchQuery() + pending);
                   }});
}

void SearchPagePresenter::fieldHidden() {
    m_fieldShown = false;
    m_focus.cancel();
}

void SearchPagePresenter::clear() { m_model.setSearchQuery(QString()); }

void SearchPagePresenter::refresh() {
    SearchPageView page;
    const NotchLayout& layout = m_data.layouts().layout();
    std::vector<SearchResult> results;
    bool hasTopHit = false;
    if (m_active) {
        const std::string query = m_model.searchQuery().toStdString();
        const SearchResults found = NotchSearch::results(query, m_data, m_directory);
        page = SearchPage::view(query, found, m_model.searchSelection(), layout);
        results = found.flat();
        hasTopHit = found.topHit.has_value();
    }
    std::vector<SearchResultsModel::Row> rows;
    rows.reserve(page.entries.size());
    for (const SearchPageEntry& entry : page.entries) {
        QVariantMap map;
        std::string key;
        if (entry.heading) {
            key = "heading:" + *entry.heading;
            map.insert(QStringLiteral("heading"), text(*entry.heading));
        } else if (entry.row) {
            const SearchPageRow& row = *entry.row;
            const SearchResult& result = results[row.index];
            key = rowKey(result, hasTopHit && row.index == 0);
            const VeskPtr card = result.vesk();
            map.insert(QStringLiteral("index"), int(row.index));
            map.insert(QStringLiteral("isCard"), row.isCard && card != nullptr);
            map.insert(QStringLiteral("vesk"), QVariant::fromValue(VeskValue(card)));
            map.insert(QStringLiteral("tint"), tintOf(card, layout));
            map.insert(QStringLiteral("symbol"), text(row.symbol));
            map.insert(QStringLiteral("title"), text(row.title));
            map.insert(QStringLiteral("subtitle"), text(row.subtitle));
            map.insert(QStringLiteral("trailing"), int(row.trailing.kind));
            map.insert(QStringLiteral("capsule"), text(row.trailing.capsule));
            map.insert(QStringLiteral("note"), text(row.trailing.note));
            map.insert(QStringLiteral("copiedAt"), row.trailing.copiedAt);
            map.insert(QStringLiteral("isSelected"), row.isSelected);
            map.insert(QStringLiteral("isInTray"), row.isInTray);
        }
        map.insert(QStringLiteral("key"), text(key));
        rows.push_back({std::move(key), entry.heading.has_value(), map});
    }
    // Rows that stay are left alone, so a press in progress on one is not lost.
    m_entries.setRows(std::move(rows));
    const int selected = page.selected ? int(*page.selected) : -1;
    const bool byArrows = m_active && m_model.panel().searchSelectionByArrows;
    if (m_showsResults == page.showsResults && m_noMatch == text(page.noMatch) && m_selected == selected &&
        m_selectedByArrows == byArrows && m_returnHint == text(page.returnHint) &&
        m_furtherHint == text(page.furtherHint))
        return;
    m_showsResults = page.showsResults;
    m_noMatch = text(page.noMatch);
    m_selected = selected;
    m_selectedByArrows = byArrows;
    m_returnHint = text(page.returnHint);
    m_furtherHint = text(page.furtherHint);
    emit changed();
}

}  // namespace nimbril
