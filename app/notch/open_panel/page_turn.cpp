#include "app/notch/open_panel/page_turn.h"

namespace nimbril {

PageMotion pageMotion(OpenPanelPage page, bool reducesMotion) {
    switch (page) {
        case OpenPanelPage::Drop:
        case OpenPanelPage::Panel:
            return PageMotion::None;
        case OpenPanelPage::Search:
        case OpenPanelPage::QuickAdd:
            return PageMotion::Fade;
        case OpenPanelPage::AllTools:
        case OpenPanelPage::Tool:
        case OpenPanelPage::Detail:
            return reducesMotion ? PageMotion::Fade : PageMotion::FadeAndSlide;
    }
    return PageMotion::None;
}

PageMotion PageTurn::motionOf(OpenPanelPage page) const {
    return m_animates ? pageMotion(page, m_reducesMotion) : PageMotion::None;
}

PageTurn::Step PageTurn::comeTo(const Page& next) {
    m_shown = next;
    m_asked = next;
    m_phase = motionOf(next.kind) == PageMotion::None ? Phase::Resting : Phase::Coming;
    return Step::Come;
}

PageTurn::Step PageTurn::begin(Page first) {
    m_begun = true;
    return comeTo(first);
}

PageTurn::Step PageTurn::ask(Page next) {
    if (m_held || !m_begun) return Step::Nothing;
    if (m_phase == Phase::Leaving) {
        m_asked = std::move(next);
        return Step::Nothing;
    }
    if (next == m_shown) return Step::Nothing;
    if (motionOf(m_shown.kind) == PageMotion::None) return comeTo(next);
    // A page still coming leaves from where it stands.
    m_asked = std::move(next);
    m_phase = Phase::Leaving;
    return Step::Leave;
}

PageTurn::Step PageTurn::left() {
    // A panel that goes shows nothing more come.
    if (m_phase != Phase::Leaving || m_held) return Step::Nothing;
    return comeTo(m_asked);
}

void PageTurn::came() {
    if (m_phase == Phase::Coming) m_phase = Phase::Resting;
}

}  // namespace nimbril
