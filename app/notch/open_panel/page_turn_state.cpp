#include "app/notch/open_panel/page_turn_state.h"

namespace nimbril {

namespace {

PageTurn::Page pageOf(const QString& key, int page) {
    return {key.toStdString(), page >= int(OpenPanelPage::Drop) && page <= int(OpenPanelPage::Panel)
                                   ? OpenPanelPage(page)
                                   : OpenPanelPage::Panel};
}

}  // namespace

PageTurnState::PageTurnState(QObject* parent) : QObject(parent) {}

void PageTurnState::begin(const QString& key, int page) { take(m_turn.begin(pageOf(key, page))); }

void PageTurnState::ask(const QString& key, int page) { take(m_turn.ask(pageOf(key, page))); }

void PageTurnState::left() { take(m_turn.left()); }

void PageTurnState::came() {
    const PageTurn::Phase before = m_turn.phase();
    m_turn.came();
    if (m_turn.phase() != before) emit changed();
}

void PageTurnState::hold() {
    if (m_turn.held()) return;
    m_turn.hold();
    emit changed();
}

// The view draws what the step asks before the bindings over the state hear of it, so nothing
// reads the new phase with the old page still drawn.
void PageTurnState::take(PageTurn::Step step) {
    if (step == PageTurn::Step::Nothing) return;
    if (step == PageTurn::Step::Leave)
        emit leaves();
    else
        emit comes();
    emit changed();
}

void PageTurnState::setAnimates(bool animates) {
    if (animates == m_turn.animates()) return;
    m_turn.setAnimates(animates);
    emit changed();
}

void PageTurnState::setReducesMotion(bool reduces) {
    if (reduces == m_turn.reducesMotion()) return;
    m_turn.setReducesMotion(reduces);
    emit changed();
}

}  // namespace nimbril
