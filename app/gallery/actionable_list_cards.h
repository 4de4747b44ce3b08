#pragma once

#include "app/model/vesk_payload.h"

namespace nimbril::ActionableListCards {

// Sample list cards whose items carry their own buttons, links and value texts; each goes
// stale ten minutes after `now`.

// The code-review inbox, "Needs you": a failing pull request, a review, a mention and one ready
// to merge. Its first item's first button has the key "rerun@PR_mine".
VeskPayload inbox(double now);
// "Your pull requests" in four states, two without buttons.
VeskPayload board(double now);
// The issue tracker's "My issues", mixing items with and without a state.
VeskPayload myIssues(double now);

}  // namespace nimbril::ActionableListCards
