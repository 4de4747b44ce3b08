#pragma once

#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "app/model/checklist_content.h"
#include "app/model/clips_content.h"
#include "app/model/files_content.h"
#include "app/model/layout.h"
#include "app/model/list_content.h"
#include "app/model/media_content.h"
#include "app/model/meter_content.h"
#include "app/model/month_content.h"
#include "app/model/note_content.h"
#include "app/model/progress_content.h"
#include "app/model/score_content.h"
#include "app/model/session_content.h"
#include "app/model/stat_content.h"

namespace nimbril {

class JsonReader;
class JsonWriter;

// A card's content: the data record of exactly one layout. Month is the last case, although it
// comes before files and clips among the layouts.
struct LayoutContent {
    using Storage = std::variant<StatContent, ProgressContent, SessionContent, ListContent, ScoreContent,
                                 CountdownContent, MediaContent, MeterContent, ChecklistContent, NoteContent,
                                 FilesContent, ClipsContent, MonthContent>;
    Storage storage;

    LayoutContent() = default;
    template <typename Record, typename = std::enable_if_t<std::is_constructible_v<Storage, Record&&>>>
    LayoutContent(Record&& record) : storage(std::forward<Record>(record)) {}

    Layout layout() const;
    template <typename Record>
    const Record* as() const {
        return std::get_if<Record>(&storage);
    }
    template <typename Record>
    Record* as() {
        return std::get_if<Record>(&storage);
    }

    friend bool operator==(const LayoutContent& a, const LayoutContent& b) { return a.storage == b.storage; }
};

// Reads `data` as the record of `layout`, each by its own rules.
LayoutContent readLayoutContent(JsonReader& reader, Layout layout, const nlohmann::json& data);
void writeLayoutContent(JsonWriter& writer, const LayoutContent& content);

}  // namespace nimbril
