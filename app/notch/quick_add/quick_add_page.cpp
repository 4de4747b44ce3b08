#include "app/notch/quick_add/quick_add_page.h"

#include "app/model/note_content.h"
#include "app/notch/quick_add/quick_add.h"

#include <algorithm>

namespace nimbril {

QuickAddPageView QuickAddPage::view(std::vector<VeskPtr> targets, std::string_view targetID) {
    QuickAddPageView page;
    page.targets = std::move(targets);
    if (page.targets.empty()) return page;
    const auto found = std::find_if(page.targets.begin(), page.targets.end(),
                                    [&](const VeskPtr& vesk) { return vesk->payload.id == targetID; });
    const auto selected = found == page.targets.end() ? page.targets.begin() : found;
    page.selected = *selected;
    if (page.targets.size() >= 2) {
        page.showsPicker = true;
        const auto after = std::next(selected);
        page.next = after == page.targets.end() ? page.targets.front() : *after;
        page.nextHint = "\u21E5 " + page.next->payload.title;
    }
    const bool note = page.selected->payload.content.as<NoteContent>() != nullptr;
    page.symbol = note ? "square.and.pencil" : "plus.circle";
    page.placeholder = QuickAdd::placeholder(*page.selected);
    page.addsTo = "Adds to " + page.selected->payload.title;
    return page;
}

}  // namespace nimbril
