#pragma once

#include <string_view>

#include "app/model/layout.h"

namespace nimbril {

// The three forms a card is drawn in by its layout's own views.
enum class CardForm {
    Card,      // a panel entry placed at card size
    Expanded,  // a panel row, or the hero of the detail page and the first run
    Glance     // the trailing part of an ear chip, a search row or a source pick
};

// The two styles of the expanded form.
enum class ExpandedStyle { Row, Hero };

// The QML component that draws `layout` in `form`. Layouts without a card view of their own are
// drawn in card form by their expanded view in row style, named "ExpandedVesk".
std::string_view cardFormView(Layout layout, CardForm form);

// Whether the card form wraps the layout's expanded row rather than a card view of its own.
bool cardFormUsesExpandedRow(Layout layout);

// Whether a dispatcher adds the card's state effect around the view it picks: a glance never
// carries one, so a chip beside the closed notch does not shake or pulse.
bool cardFormAddsStateEffect(CardForm form);

// The detail page's band shows the card's title when it fits 112 points at the band's title
// font; a wider title is left to the hero, which then names the card itself.
inline constexpr double kBandTitleWidth = 112;
bool heroNamesItself(double titleWidth);

}  // namespace nimbril
