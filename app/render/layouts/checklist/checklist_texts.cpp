#include "app/render/layouts/checklist/checklist_texts.h"

#include "app/base/text_trim.h"
#include "app/design/formatting.h"
#include "app/model/unicode_text.h"

namespace nimbril::ChecklistTexts {

namespace {
constexpr std::size_t kWholeTitle = 22;
constexpr std::size_t kCutTitle = 21;

std::string integer(std::int64_t value) {
    return Formatting::number(double(value), std::nullopt, 0, Formatting::Density::regular);
}
}  // namespace

std::string shortTitle(const std::string& title) {
    if (characterCount(title) <= kWholeTitle) return title;
    const std::string cut = prefixCharacters(title, kCutTitle);
    return std::string(trimmedBlanks(cut)) + "\u2026";
}

GlanceKind glanceKind(const ChecklistContent& shown, std::optional<ChipStyle> style) {
    if (!shown.items.empty() && !shown.next()) return GlanceKind::AllDone;
    if (style != ChipStyle::LabelAndValue && shown.next())
        return style == ChipStyle::Value ? GlanceKind::NextTitleWithCircle : GlanceKind::NextTitle;
    return GlanceKind::OpenCount;
}

std::string openCount(const ChecklistContent& shown) { return integer(std::int64_t(shown.left().size())); }

bool tileSaysDone(const ChecklistContent& shown) { return !shown.items.empty() && !shown.next(); }

std::string restLine(const ChecklistContent& shown) { return shown.items.empty() ? "Nothing on it yet" : "All done"; }

std::string footerCount(std::int64_t done, std::int64_t total) {
    if (done > 0) return integer(done) + " of " + integer(total) + " done";
    return integer(total) + " to do";
}

std::string spokenLine(const ChecklistItem& item) { return (item.isDone() ? "Untick " : "Tick off ") + item.title; }

std::string spokenRemove(const ChecklistItem& item) { return "Remove " + item.title; }

}  // namespace nimbril::ChecklistTexts
