#pragma once

#include "app/onboarding/first_run/first_run.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// The connect step's card for the pick at the head of the queue, as drawn at one moment: what
// it says, which body and footer it shows. Everything is read from the onboarding, its layout
// and the live cards when the card is made; a change of any of them makes a new one.
class ConnectCard {
public:
    enum class Body { nothing, storeChooser, agents, liveVesks, preferenceEntry, notInstalled };
    // `skip`: the one way on is skipping, so it is the stage button that Return presses.
    enum class Footer { working, change, waiting, skip };

    ConnectCard(const FirstRun& firstRun, FirstRunPick pick, bool isSlow);

    const FirstRunPick& pick() const { return m_pick; }
    bool isWorking() const { return m_isWorking; }
    bool isPlaced() const { return m_isPlaced; }
    bool isFailing() const { return m_isFailing; }
    bool asksForSetup() const { return m_asksForSetup; }
    bool allAgentsConnected() const { return m_allAgentsConnected; }
    // The pick names an extension that is not installed: nothing can come of it until one is.
    bool lacksExtension() const { return m_lacksExtension; }
    // The pick asks for something to be typed: it needs preferences and its extension has them.
    bool asksToType() const;
    // Nothing on the card can make the pick work: its extension is not installed, or it is the
    // agents' pick and no agent was found. Skipping is the only way on.
    bool leadsNowhere() const;

    std::string title() const;
    std::string hint() const;
    std::string waiting() const;
    // "2 of 3" while the queue was built with two picks or more.
    std::optional<std::string> position() const;
    Body body() const;
    Footer footer() const;
    // The change button's title ("Change " and the first preference's title in a sentence).
    std::string changeTitle() const;
    // The quiet "Skip for Now" while the pick does not work, unless skipping is the footer's own
    // button; "Another Store" for the sales pick once a store is chosen.
    bool offersSkip() const { return !m_isWorking && !leadsNowhere(); }
    bool offersAnotherStore() const;

private:
    bool choosingStore() const;

    const FirstRun& m_firstRun;
    FirstRunPick m_pick;
    bool m_isSlow;
    bool m_isWorking;
    bool m_isPlaced;
    bool m_isFailing = false;
    bool m_asksForSetup = false;
    bool m_allAgentsConnected;
    bool m_lacksExtension;
};

}  // namespace nimbril
