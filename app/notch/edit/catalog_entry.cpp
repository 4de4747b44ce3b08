#include "app/notch/edit/catalog_entry.h"

#include "app/model/sentence_case.h"
#include "app/model/unicode_text.h"

#include <unordered_map>

namespace nimbril {
namespace {

// The first characters (grapheme clusters) of a text, at most `count`.
std::vector<std::string_view> leadingCharacters(std::string_view text, std::size_t count) {
    std::vector<std::string_view> out;
    forEachCharacter(text, [&](std::string_view cluster) {
        if (out.size() < count) out.push_back(cluster);
    });
    return out;
}

std::string_view article(std::string_view name) {
    const auto first = leadingCharacters(name, 1);
    if (first.empty() || first.front().size() != 1) return "a";
    return std::string_view("AEIOUaeiou").find(first.front().front()) != std::string_view::npos ? "an" : "a";
}

// Things whose group their producer's category would not give.
const std::unordered_map<std::string, AddGroup>& groupsByID() {
    static const std::unordered_map<std::string, AddGroup> table = {
        {"builtin.usage", AddGroup::ai},
        {"dev.nimbril.claude-code", AddGroup::ai},
        {"dev.nimbril.codex", AddGroup::ai},
        {"dev.nimbril.cursor", AddGroup::ai},
        {"dev.nimbril.github", AddGroup::developer},
        {"dev.nimbril.linear", AddGroup::developer},
        {"builtin.calendar", AddGroup::calendars},
        {"dev.nimbril.google-calendar", AddGroup::calendars},
        {"dev.nimbril.calendar-ics", AddGroup::calendars},
        {"dev.nimbril.stripe", AddGroup::money},
        {"dev.nimbril.paddle", AddGroup::money},
        {"dev.nimbril.lemon-squeezy", AddGroup::money},
        {"dev.nimbril.polar", AddGroup::money},
        {"dev.nimbril.gumroad", AddGroup::money},
        {"dev.nimbril.shopify", AddGroup::money},
        {"dev.nimbril.dodo", AddGroup::money},
        {"builtin.sales", AddGroup::money},
        {"dev.nimbril.vercel", AddGroup::deploys},
        {"dev.nimbril.cloudflare", AddGroup::deploys},
        {"dev.nimbril.sentry", AddGroup::deploys},
        {"dev.nimbril.posthog", AddGroup::deploys},
        {"dev.nimbril.markets", AddGroup::everyday},
        {"dev.nimbril.sports", AddGroup::everyday},
        {"builtin.custom", AddGroup::everyday},
        {"builtin.checklist", AddGroup::everyday},
        {"builtin.notes", AddGroup::everyday},
    };
    return table;
}

AddGroup toolGroup(std::string_view category) {
    if (category == "Image" || category == "Video" || category == "PDF") return AddGroup::files;
    if (category == "Developer") return AddGroup::developer;
    if (category == "Design") return AddGroup::design;
    return AddGroup::everyday;
}

AddGroup extensionGroup(std::string_view category) {
    const std::string word = lowercased(category);
    if (word == "developer tools" || word == "developer") return AddGroup::developer;
    if (word == "ai") return AddGroup::ai;
    if (word == "calendar" || word == "calendars") return AddGroup::calendars;
    if (word == "finance" || word == "money") return AddGroup::money;
    if (word == "monitoring" || word == "deploys") return AddGroup::deploys;
    if (word == "design") return AddGroup::design;
    if (word == "files") return AddGroup::files;
    if (word == "productivity" || word == "sports" || word == "everyday") return AddGroup::everyday;
    return AddGroup::more;
}

}  // namespace

std::optional<std::string> CatalogEntry::needs() const {
    if (!missing.empty()) return "Needs " + std::string(article(missing.front())) + " " + inSentence(missing.front());
    if (needsSetup) return "Needs setting up";
    if (permission) return "The system asks first";
    return std::nullopt;
}

AddGroup CatalogEntry::group() const {
    if (const auto found = groupsByID().find(id); found != groupsByID().end()) return found->second;
    switch (kind) {
        case Kind::builtin:
            return AddGroup::onThisMac;
        case Kind::tool:
            return toolGroup(category);
        case Kind::extension:
            return extensionGroup(category);
    }
    return AddGroup::more;
}

}  // namespace nimbril
