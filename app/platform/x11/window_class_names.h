#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nimbril {

// The names of window classes as their desktop entries give them (`appNameOfClass`), each
// looked up once while the folders of entries keep their listings: naming a copy from a window
// whose class was named before reads no entry, and an entry installed, removed or replaced
// later is found once its folder has changed. Main thread only.
class WindowClassNames {
public:
    // Beyond this many classes the names are looked up afresh.
    static constexpr std::size_t kMaxKept = 256;

    explicit WindowClassNames(std::vector<std::filesystem::path> dataFolders);

    std::optional<std::string> name(const std::string& windowClass);

private:
    // When each folder of entries last changed its listing; none where it cannot be told.
    using Stamps = std::vector<std::optional<std::filesystem::file_time_type>>;
    Stamps stamps() const;

    std::vector<std::filesystem::path> m_dataFolders;
    Stamps m_stamps;
    std::unordered_map<std::string, std::optional<std::string>> m_names;
};

}  // namespace nimbril
