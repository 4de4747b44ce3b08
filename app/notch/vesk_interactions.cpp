#include "app/notch/vesk_interactions.h"

#include "app/notch/web_page_opener.h"

namespace nimbril {

VeskInteractions VeskInteractions::defaultRecord(WebPageOpener& opener) {
    VeskInteractions record;
    record.perform = [&opener](const Vesk&, const VeskAction& action, const std::optional<std::string>&) {
        if (action.url) opener.openWebURL(*action.url);
    };
    record.open = [&opener](const Vesk& vesk) {
        if (vesk.payload.url) opener.openWebURL(*vesk.payload.url);
    };
    record.openURL = [&opener](const std::string& url) { opener.openWebURL(url); };
    return record;
}

VeskInteractions VeskInteractions::forNotch(const NotchInteractions& notch) const {
    VeskInteractions copy = *this;
    // A notch that leaves one of its callbacks empty keeps the shared one rather than a hole.
    const auto take = [](auto& field, const auto& own) {
        if (own) field = own;
    };
    take(copy.editLayout, notch.editLayout);
    take(copy.openNotch, notch.openNotch);
    take(copy.finishEditing, notch.finishEditing);
    take(copy.useEntry, notch.useEntry);
    take(copy.runSearchResult, notch.runSearchResult);
    take(copy.setNeedsKeyboard, notch.setNeedsKeyboard);
    take(copy.stepAside, notch.stepAside);
    take(copy.holdOpen, notch.holdOpen);
    take(copy.closeNotch, notch.closeNotch);
    take(copy.dragOut, notch.dragOut);
    return copy;
}

}  // namespace nimbril
