#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/model/score_content.h"
#include "app/model/store/vesk.h"

namespace nimbril {

// The decisions of a score card's views: which side leads, the short codes of the sides, the
// period and clock, and what the expanded forms say and show.

// The number a score starts with ("245/3" gives 245, ".5" gives 0.5); none when it starts
// with anything else, or when its digits and full stops do not read as a number.
std::optional<double> leadingNumber(const ScoreSide& side);

// The side drawn as leading: the first active one; none when some side is marked inactive;
// else the one side with the highest leading number, none on a tie or a side without one.
std::optional<ScoreSide> emphasizedSide(const ScoreContent& content);

// A side's name or code drawn at full strength, or dimmed to 0.55 beside the leading side.
double sideOpacity(const ScoreContent& content, const ScoreSide& side, bool dimmed);

// The side's `short`, else the first three characters of its name in upper case; cut to four
// characters beside the closed notch and to three in the panel row.
std::string glanceCode(const ScoreSide& side);
std::string rowCode(const ScoreSide& side);

// "Q4 · 2:31", the period or the clock alone, or none.
std::optional<std::string> scoreMetaLine(const ScoreContent& content);

// The time the glances add: the clock, else the period; none on a dimmed card.
std::optional<std::string> scoreTimeText(const ScoreContent& content, bool dimmed);

// The row's detail: the subtitle, else the event, else the meta line.
std::optional<std::string> scoreRowDetail(const VeskPayload& payload, const ScoreContent& content);

// Whether the hovered row trades its scores for the card's buttons; an attention card shows
// its buttons under the row instead.
bool scoreShowsActionsInTrailing(const Vesk& vesk, bool isRow, bool hovering);

// "Final, Home 2, Away 1, active, Q4 · 2:31, running".
std::string scoreAccessibilityLabel(const Vesk& vesk, const ScoreContent& content, double now);

// How a changed score replaces the old one: rolling digits for a number, else a cross-fade.
enum class ScoreTransition { Numeric, Opacity };
ScoreTransition scoreTransition(std::string_view score, bool reduceMotion);

}  // namespace nimbril
