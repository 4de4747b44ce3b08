#pragma once

#include <string>

#include "app/sources/vesk_draft.h"

namespace nimbril {

// The notes card: the page, editable in place, with Copy while it holds more than white space.
namespace NotesPresenter {

inline constexpr std::string_view kCardKey = "page";

ShownVesk vesk(const std::string& text);

}  // namespace NotesPresenter

}  // namespace nimbril
