#include "app/notch/ears_presenter.h"

#include "app/notch/ear_chip_text.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"

namespace nimbril {

EarsPresenter::EarsPresenter(const NotchData& data, NotchViewModel* model, QObject* parent)
    : QObject(parent), m_data(data), m_model(model) {
    m_storeObserver = m_data.store().observe([this](const VeskStore::Change& change) {
        if (change.property == VeskStore::Property::vesks) refresh();
    });
    m_layoutObserver = m_data.layouts().observe([this] { refresh(); });
    m_arrangement = m_data.arrangement();
    m_layout = m_data.layouts().layout();
}

EarsPresenter::~EarsPresenter() {
}

void EarsPresenter::refresh() {
    Arrangement arrangement = m_data.arrangement();
    NotchLayout layout = m_data.layouts().layout();
    // An ear that loses its last chip has no row left to measure: it reports 0 itself.
    const bool leftEmptied = !m_arrangement.left.empty() && arrangement.left.empty();
    const bool rightEmptied = !m_arrangement.right.empty() && arrangement.right.empty();
    const bool same = arrangement == m_arrangement && layout == m_layout;
    m_arrangement = std::move(arrangement);
    m_layout = std::move(layout);
    if (leftEmptied) report(0, 0);
    if (rightEmptied) report(1, 0);
    if (same) return;
    ++m_revision;
    emit changed();
}

int EarsPresenter::leftDots() const { return int(overflowDotCount(m_arrangement.leftOverflow)); }
int EarsPresenter::rightDots() const { return int(overflowDotCount(m_arrangement.rightOverflow)); }
bool EarsPresenter::leftDotsWantAttention() const { return overflowWantsAttention(m_arrangement.leftOverflow); }
bool EarsPresenter::rightDotsWantAttention() const { return overflowWantsAttention(m_arrangement.rightOverflow); }
QString EarsPresenter::accessibilityLabel() const {
    return QString::fromStdString(earsAccessibilityLabel(m_arrangement));
}

EarChipLookValue EarsPresenter::look(const EarChipValue& value) const {
    return earChipLookValue(value.chip(), m_layout);
}

void EarsPresenter::report(int side, double width) {
    if (!m_model) return;
    const bool left = side == 0;
    const auto& chips = left ? m_arrangement.left : m_arrangement.right;
    const auto& overflow = left ? m_arrangement.leftOverflow : m_arrangement.rightOverflow;
    m_model->measuredEar(left ? LayoutSide::Left : LayoutSide::Right, width, earSignature(chips, overflow, m_layout));
}

}  // namespace nimbril
