#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/notch/peek/peek_model.h"

namespace nimbril::PeekLines {

// One piece of the hero's detail line: plain words or a code span, with the single space that
// separates it from the piece before already in front of it.
struct Run {
    std::string text;
    bool code = false;
    friend bool operator==(const Run&, const Run&) = default;
};

// The hero's detail line: the whole text as one plain run when it has no code span; otherwise
// every run in order, exactly one space apart whatever spacing the text had.
std::vector<Run> detailRuns(std::string_view text);

// The one line of a card peeking along with another: the headline, then " · " and the
// detail's text or code (a code's context is left out).
std::string stripLine(const PeekModel& model);

// Only an amount in the positive tone glows behind its figure.
bool leadGlows(const PeekModel::Lead& lead);

}  // namespace nimbril::PeekLines
