#include "app/notch/open_panel/quick_add_page_presenter.h"

#include <QVariantMap>

#include "app/layout/layout_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/quick_add/quick_add.h"
#include "app/notch/quick_add/quick_add_page.h"
#include "app/notch/view_interactions.h"
#include "app/render/components/vesk_value.h"

namespace nimbril {

namespace {

QString text(std::string_view value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }

// The sources the empty state offers, in its order.
constexpr std::string_view kOfferedSources[] = {"builtin.checklist", "builtin.notes"};

}  // namespace

QuickAddPagePresenter::QuickAddPagePresenter(NotchData& data, NotchViewModel& model, Scheduler& scheduler,
                                             ViewInteractions& interactions, QObject* parent)
    : QObject(parent), m_data(data), m_model(model), m_interactions(&interactions), m_focus(scheduler) {
    m_connections.push_back(connect(&m_model, &NotchViewModel::quickAddTargetIDChanged, this, [this] {
        if (m_active) refresh();
    }));
    // Keys that came while the field had no focus (it lost it, or they came after its first
    // hand-over) wait in the pending text: the field takes focus again and then them.
    m_connections.push_back(connect(&m_model, &NotchViewModel::pendingQuickAddChanged, this, [this] {
        if (m_active && m_fieldShown && !m_focus.isRunning() && !m_model.pendingQuickAdd().isEmpty()) handOver();
    }));
}

QuickAddPagePresenter::~QuickAddPagePresenter() {
    for (const auto& connection : m_connections) disconnect(connection);
}

QString QuickAddPagePresenter::escapeHint() const { return text(QuickAddPage::kEscapeHint); }

QString QuickAddPagePresenter::emptyText() const { return text(QuickAddPage::kEmptyText); }

void QuickAddPagePresenter::follow(bool active) {
    if (!active && !m_active) return;
    m_active = active;
    if (active) {
        refresh();
        return;
    }
    m_focus.cancel();
}

void QuickAddPagePresenter::released() {
    if (!m_active) refresh();
}

void QuickAddPagePresenter::shown() {
    if (m_interactions) m_interactions->setNeedsKeyboard(true);
}

void QuickAddPagePresenter::fieldShown() {
    m_fieldShown = true;
    handOver();
}

void QuickAddPagePresenter::handOver() {
    m_focus.start({[this] { emit focusRequested(); }, [] { return true; },
                   [this] {
                       const QString pending = m_model.pendingQuickAdd();
                       if (!pending.isEmpty()) {
                           m_model.setPendingQuickAdd(QString());
                           m_model.setQuickAddText(m_model.quickAddText() + pending);
                       }
                       emit caretToEnd();
                   }});
}

void QuickAddPagePresenter::fieldHidden() {
    m_fieldShown = false;
    m_focus.cancel();
}

void QuickAddPagePresenter::choose(const QString& id) { m_model.setQuickAddTargetID(id); }

void QuickAddPagePresenter::addSource(const QString& id) {
    const std::optional<CatalogEntry> entry = m_data.entry(id.toStdString());
    if (!entry) return;
    NotchLayout layout = m_data.layouts().layout();
    layout.addToPanel(entry->id, std::nullopt,
                      entry->defaultPlacement ? std::optional(entry->defaultPlacement->size) : std::nullopt);
    m_data.layouts().replace(std::move(layout));
}

void QuickAddPagePresenter::refresh() {
    QuickAddPageView page;
    if (m_active) {
        page = QuickAddPage::view(QuickAdd::targets(m_data.store().vesks(), m_data.layouts().layout()),
                                  m_model.quickAddTargetID().toStdString());
    }
    QVariantList chips;
    for (const VeskPtr& target : page.targets) {
        chips.append(QVariantMap{{QStringLiteral("id"), text(target->payload.id)},
                                 {QStringLiteral("title"), text(target->payload.title)},
                                 {QStringLiteral("vesk"), QVariant::fromValue(VeskValue(target))},
                                 {QStringLiteral("isSelected"), target == page.selected}});
    }
    QVariantList sources;
    if (m_active && !page.selected) {
        for (const std::string_view id : kOfferedSources) {
            if (const std::optional<CatalogEntry> entry = m_data.entry(std::string(id))) {
                sources.append(QVariantMap{{QStringLiteral("id"), text(entry->id)},
                                           {QStringLiteral("title"), text(entry->title)},
                                           {QStringLiteral("icon"), text(entry->icon)}});
            }
        }
    }
    if (m_hasTarget == (page.selected != nullptr) && m_showsPicker == page.showsPicker && m_chips == chips &&
        m_symbol == text(page.symbol) && m_placeholder == text(page.placeholder) && m_addsTo == text(page.addsTo) &&
        m_nextHint == text(page.nextHint) && m_sources == sources)
        return;
    m_hasTarget = page.selected != nullptr;
    m_showsPicker = page.showsPicker;
    m_chips = chips;
    m_symbol = text(page.symbol);
    m_placeholder = text(page.placeholder);
    m_addsTo = text(page.addsTo);
    m_nextHint = text(page.nextHint);
    m_sources = sources;
    emit changed();
}

}  // namespace nimbril
