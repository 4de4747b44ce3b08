#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// What the feedback pane sends the makers: a bug or an idea, maybe an address for an answer,
// the diagnostics when the person agreed, and the application's version.
struct FeedbackReport {
    enum class Kind { bug, idea };

    Kind kind = Kind::bug;
    std::string title;
    std::string body;
    std::optional<std::string> email;
    std::optional<std::string> details;
    std::optional<std::string> app;

    // A title and a body that are more than white space, and no address or one that looks like
    // one ("name@host.domain").
    bool isComplete() const;
    // The JSON object with the field names as keys; absent fields are left out.
    std::string json() const;

    friend bool operator==(const FeedbackReport&, const FeedbackReport&) = default;
};

std::string_view name(FeedbackReport::Kind kind);
std::optional<FeedbackReport::Kind> feedbackKindNamed(std::string_view text);

// Why a report did not arrive; `description()` is what the pane shows.
struct FeedbackFailure {
    enum class Kind { refused, offline, unavailable };

    Kind kind = Kind::unavailable;
    std::string text;  // the service's sentence, for `refused`

    std::string description() const;
    static FeedbackFailure refused(std::string text) { return {Kind::refused, std::move(text)}; }
    static FeedbackFailure offline() { return {Kind::offline, {}}; }
    static FeedbackFailure unavailable() { return {Kind::unavailable, {}}; }

    friend bool operator==(const FeedbackFailure&, const FeedbackFailure&) = default;
};

}  // namespace nimbril
