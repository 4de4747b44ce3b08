#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

class JsonReader;
class JsonWriter;

// The files layout (built-in only): the file shelf's files, as URLs in display order.
struct FilesContent {
    std::vector<std::string> files;

    friend bool operator==(const FilesContent& a, const FilesContent& b);
};

FilesContent readFilesContent(JsonReader& reader, const nlohmann::json& value);
void writeFilesContent(JsonWriter& writer, const FilesContent& content);

}  // namespace nimbril
