#pragma once

#include <string>
#include <string_view>

#include "app/notch/vesk_interactions.h"
#include "app/render/components/link_opener.h"

namespace nimbril {

// Links that views open themselves (a month card's Join, a pipeline stage, a note's link) take
// the road of every other link in a card: the interactions bundle, which opens web pages only
// and tells the notches that one opened.
class InteractionsLinkOpener final : public LinkOpener {
public:
    // `interactions` must outlive the opener; it is read at each link, so a later bundle counts.
    explicit InteractionsLinkOpener(const VeskInteractions& interactions) : m_interactions(interactions) {}

    void openURL(std::string_view url) override { m_interactions.openURL(std::string(url)); }

private:
    const VeskInteractions& m_interactions;
};

}  // namespace nimbril
