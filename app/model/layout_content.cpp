#include "app/model/layout_content.h"

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"

namespace nimbril {

namespace {
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;
}  // namespace

Layout LayoutContent::layout() const {
    return std::visit(Overloaded{
                          [](const StatContent&) { return Layout::Stat; },
                          [](const ProgressContent&) { return Layout::Progress; },
                          [](const SessionContent&) { return Layout::Session; },
                          [](const ListContent&) { return Layout::List; },
                          [](const ScoreContent&) { return Layout::Score; },
                          [](const CountdownContent&) { return Layout::Countdown; },
                          [](const MediaContent&) { return Layout::Media; },
                          [](const MeterContent&) { return Layout::Meter; },
                          [](const ChecklistContent&) { return Layout::Checklist; },
                          [](const NoteContent&) { return Layout::Note; },
                          [](const FilesContent&) { return Layout::Files; },
                          [](const ClipsContent&) { return Layout::Clips; },
                          [](const MonthContent&) { return Layout::Month; },
                      },
                      storage);
}

LayoutContent readLayoutContent(JsonReader& r, Layout layout, const nlohmann::json& data) {
    switch (layout) {
        case Layout::Stat:
            return readStatContent(r, data);
        case Layout::Progress:
            return readProgressContent(r, data);
        case Layout::Session:
            return readSessionContent(r, data);
        case Layout::List:
            return readListContent(r, data);
        case Layout::Score:
            return readScoreContent(r, data);
        case Layout::Countdown:
            return readCountdownContent(r, data);
        case Layout::Media:
            return readMediaContent(r, data);
        case Layout::Meter:
            return readMeterContent(r, data);
        case Layout::Checklist:
            return readChecklistContent(r, data);
        case Layout::Note:
            return readNoteContent(r, data);
        case Layout::Month:
            return readMonthContent(r, data);
        case Layout::Files:
            return readFilesContent(r, data);
        case Layout::Clips:
            return readClipsContent(r, data);
    }
    r.failData("Unknown layout");
}

void writeLayoutContent(JsonWriter& w, const LayoutContent& content) {
    std::visit(Overloaded{
                   [&](const StatContent& c) { writeStatContent(w, c); },
                   [&](const ProgressContent& c) { writeProgressContent(w, c); },
                   [&](const SessionContent& c) { writeSessionContent(w, c); },
                   [&](const ListContent& c) { writeListContent(w, c); },
                   [&](const ScoreContent& c) { writeScoreContent(w, c); },
                   [&](const CountdownContent& c) { writeCountdownContent(w, c); },
                   [&](const MediaContent& c) { writeMediaContent(w, c); },
                   [&](const MeterContent& c) { writeMeterContent(w, c); },
                   [&](const ChecklistContent& c) { writeChecklistContent(w, c); },
                   [&](const NoteContent& c) { writeNoteContent(w, c); },
                   [&](const FilesContent& c) { writeFilesContent(w, c); },
                   [&](const ClipsContent& c) { writeClipsContent(w, c); },
                   [&](const MonthContent& c) { writeMonthContent(w, c); },
               },
               content.storage);
}

}  // namespace nimbril
