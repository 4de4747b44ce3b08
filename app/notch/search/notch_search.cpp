#include "app/notch/search/notch_search.h"

#include "app/layout/layout_store.h"
#include "app/model/text_words.h"
#include "app/model/unicode_text.h"
#include "app/notch/notch_data.h"
#include "app/notch/quick_add/quick_add.h"
#include "app/tools/tool_registry.h"

#include <algorithm>

namespace nimbril {
namespace {

bool holdsEveryWord(std::string_view text, const std::vector<std::string>& words) {
    const std::string folded = lowercased(text);
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& word) { return folded.find(word) != std::string::npos; });
}

}  // namespace

SearchResults NotchSearch::results(std::string_view query, const NotchData& data) {
    const std::vector<std::string> words = whitespaceSeparatedWords(lowercased(query));
    if (words.empty()) return {};
    SearchResults results;
    SearchResults::Section cards{SearchResult::Section::vesks, {}};
    for (const VeskPtr& vesk : data.store().vesks()) {
        if (!holdsEveryWord(vesk->payload.title, words)) continue;
        cards.results.push_back({"vesk:" + vesk->payload.id, cards.section, SearchResult::OfVesk{vesk},
                                 vesk->payload.title, vesk->source.title, vesk->payload.icon.value_or(""), 1});
    }
    SearchResults::Section tools{SearchResult::Section::tools, {}};
    for (const ToolDescriptor& descriptor : data.tools().descriptors()) {
        if (!holdsEveryWord(descriptor.title, words)) continue;
        tools.results.push_back({"tool:" + descriptor.id, tools.section, SearchResult::Tool{descriptor},
                                 descriptor.title, descriptor.summary, descriptor.icon, 1});
    }
    SearchResults::Section captures{SearchResult::Section::capture, {}};
    const std::string text(query);
    for (const VeskPtr& vesk : QuickAdd::targets(data.store().vesks(), data.layouts().layout())) {
        captures.results.push_back({"capture:" + vesk->payload.id, captures.section, SearchResult::Capture{vesk}, text,
                                    vesk->payload.title, "plus", 0});
    }
    for (auto* section : {&cards, &tools, &captures})
        if (!section->results.empty()) results.sections.push_back(std::move(*section));
    return results;
}

}  // namespace nimbril
