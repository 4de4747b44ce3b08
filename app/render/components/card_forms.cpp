#include "app/render/components/card_forms.h"

namespace nimbril {
namespace {

struct LayoutViews {
    std::string_view card;
    std::string_view expanded;
    std::string_view glance;
};

constexpr std::string_view kExpandedRow = "ExpandedVesk";

LayoutViews viewsOf(Layout layout) {
    switch (layout) {
        case Layout::Stat:
            return {kExpandedRow, "StatExpanded", "StatCompactTrailing"};
        case Layout::Progress:
            return {kExpandedRow, "ProgressExpanded", "ProgressCompactTrailing"};
        case Layout::Session:
            return {kExpandedRow, "SessionExpanded", "SessionCompactTrailing"};
        case Layout::List:
            return {"ListCard", "ListExpanded", "ListCompactTrailing"};
        case Layout::Score:
            return {kExpandedRow, "ScoreExpanded", "ScoreCompactTrailing"};
        case Layout::Countdown:
            return {kExpandedRow, "CountdownExpanded", "CountdownCompactTrailing"};
        case Layout::Media:
            return {kExpandedRow, "MediaExpanded", "MediaCompactTrailing"};
        case Layout::Meter:
            return {kExpandedRow, "MeterExpanded", "MeterCompactTrailing"};
        case Layout::Checklist:
            return {"ChecklistCard", "ChecklistExpanded", "ChecklistCompactTrailing"};
        case Layout::Note:
            return {"NoteCard", "NoteExpanded", "NoteCompactTrailing"};
        case Layout::Month:
            return {"MonthCard", "MonthExpanded", "MonthCompactTrailing"};
        case Layout::Files:
            return {"FilesCard", "FilesExpanded", "FilesCompactTrailing"};
        case Layout::Clips:
            return {"ClipsCard", "ClipsExpanded", "ClipsCompactTrailing"};
    }
    return {kExpandedRow, {}, {}};
}

}  // namespace

std::string_view cardFormView(Layout layout, CardForm form) {
    const LayoutViews views = viewsOf(layout);
    switch (form) {
        case CardForm::Card:
            return views.card;
        case CardForm::Expanded:
            return views.expanded;
        case CardForm::Glance:
            return views.glance;
    }
    return views.expanded;
}

bool cardFormUsesExpandedRow(Layout layout) { return viewsOf(layout).card == kExpandedRow; }

bool cardFormAddsStateEffect(CardForm form) { return form != CardForm::Glance; }

bool heroNamesItself(double titleWidth) { return titleWidth > kBandTitleWidth; }

}  // namespace nimbril
