#include "app/model/files_content.h"

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"

namespace nimbril {

bool operator==(const FilesContent& a, const FilesContent& b) { return equalField(a.files, b.files); }

FilesContent readFilesContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    FilesContent c;
    c.files = r.required(json, "files", [](JsonReader& rr, const nlohmann::json& v) {
        return rr.elements(v, [](JsonReader& e, const nlohmann::json& link) { return e.link(link); });
    });
    return c;
}

void writeFilesContent(JsonWriter& w, const FilesContent& c) {
    w.beginObject().key("files").beginArray();
    for (const auto& file : c.files) w.text(file);
    w.endArray().endObject();
}

}  // namespace nimbril
