#include "app/notch/open_panel/all_tools_listing.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "app/base/text_trim.h"
#include "app/model/text_words.h"
#include "app/model/unicode_text.h"

namespace nimbril::AllToolsView {
namespace {

struct ListedSection {
    const char* title;
    std::initializer_list<ToolCategory> categories;
};

const std::array<ListedSection, 4> kListedSections{{
    {"Files", {ToolCategory::image, ToolCategory::video, ToolCategory::pdf}},
    {"Developer", {ToolCategory::developer}},
    {"Design", {ToolCategory::design}},
    {"Everyday", {ToolCategory::everyday}},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kQueryAliases{{
    {"img", "image"},
    {"pic", "image"},
    {"photo", "image"},
    {"colour", "color"},
    {"qr", "qr code"},
    {"uuid", "uuid"},
    {"ts", "timestamp"},
}};

bool wordPasses(const std::string& text, const std::string& word) {
    if (text.find(word) != std::string::npos) return true;
    for (const auto& [alias, meaning] : kQueryAliases)
        if (word == alias && text.find(meaning) != std::string::npos) return true;
    return false;
}

}  // namespace

std::vector<Section> sections(const std::vector<ToolDescriptor>& tools) {
    std::vector<Section> made;
    for (const ListedSection& row : kListedSections) {
        Section section{row.title, {}};
        for (const ToolDescriptor& tool : tools)
            if (std::find(row.categories.begin(), row.categories.end(), tool.category) != row.categories.end())
                section.tools.push_back(tool);
        if (!section.tools.empty()) made.push_back(std::move(section));
    }
    return made;
}

std::vector<ToolDescriptor> matching(const std::vector<ToolDescriptor>& tools, std::string_view query) {
    const std::vector<std::string> words = whitespaceSeparatedWords(lowercased(query));
    if (words.empty()) return tools;
    std::vector<ToolDescriptor> matches;
    for (const ToolDescriptor& tool : tools) {
        const std::string text = lowercased(tool.title + " " + tool.summary);
        if (std::all_of(words.begin(), words.end(),
                        [&text](const std::string& word) { return wordPasses(text, word); }))
            matches.push_back(tool);
    }
    const std::string& first = words.front();
    std::stable_sort(matches.begin(), matches.end(), [&first](const ToolDescriptor& a, const ToolDescriptor& b) {
        return lowercased(a.title).starts_with(first) && !lowercased(b.title).starts_with(first);
    });
    return matches;
}

std::string_view trimmedQuery(std::string_view query) { return trimmedHorizontalSpace(query); }

std::vector<Section> listing(const std::vector<ToolDescriptor>& tools, std::string_view query) {
    const std::string_view trimmed = trimmedQuery(query);
    if (trimmed.empty()) return sections(tools);
    std::vector<ToolDescriptor> matches = matching(tools, trimmed);
    if (matches.empty()) return {};
    return {Section{"Matches", std::move(matches)}};
}

std::string noMatchText(std::string_view query) { return "No tool called “" + std::string(query) + "”"; }

}  // namespace nimbril::AllToolsView
