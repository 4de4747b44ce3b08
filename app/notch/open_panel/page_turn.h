#pragma once

#include <string>

#include "app/notch/open_panel/open_panel_page.h"

namespace nimbril {

// How a page of the open panel comes in and goes out: the list and the drop page at once, the
// search and quick add by fading, the others by fading while moving 12 points from the right.
// Under reduced motion nothing moves: those only fade.
enum class PageMotion { None, Fade, FadeAndSlide };

PageMotion pageMotion(OpenPanelPage page, bool reducesMotion);

// The open panel's turn from one page to the next, one page drawn at a time: the page shown leaves
// by its own motion over the emptied panel, and only once it has gone does the next come, by its
// own; a page that goes at once lets the next one come in the same frame. While one page leaves,
// a page asked for meanwhile only changes where the turn goes. The view draws what this says and
// tells it when a motion has run out. Main thread only.
class PageTurn {
public:
    enum class Phase { Resting, Leaving, Coming };
    // What the view does at once after a call.
    enum class Step { Nothing, Leave, Come };

    struct Page {
        // The page and, for a card's page, the card: another card's page is another page.
        std::string key;
        OpenPanelPage kind = OpenPanelPage::Panel;
        bool operator==(const Page&) const = default;
    };

    // The first page, which comes as any later page does.
    Step begin(Page first);
    // The presenter asks for `next`.
    Step ask(Page next);
    // The page that was leaving has gone.
    Step left();
    // The page that was coming has come.
    void came();
    // The panel goes: it stands as it is, and no page turns from now on.
    void hold() { m_held = true; }

    // A still render draws no motion: every page comes and goes at once.
    void setAnimates(bool animates) { m_animates = animates; }
    void setReducesMotion(bool reduces) { m_reducesMotion = reduces; }

    Phase phase() const { return m_phase; }
    // The page drawn: while one leaves, the one leaving.
    const Page& shown() const { return m_shown; }
    // Where the turn goes once the page leaving has gone; the page shown otherwise.
    const Page& asked() const { return m_asked; }
    bool held() const { return m_held; }
    bool animates() const { return m_animates; }
    bool reducesMotion() const { return m_reducesMotion; }
    // How the page shown comes or goes, as the motion is asked for now.
    PageMotion motion() const { return motionOf(m_shown.kind); }

private:
    PageMotion motionOf(OpenPanelPage page) const;
    Step comeTo(const Page& next);

    Page m_shown;
    Page m_asked;
    Phase m_phase = Phase::Resting;
    bool m_begun = false;
    bool m_held = false;
    bool m_animates = true;
    bool m_reducesMotion = false;
};

}  // namespace nimbril
