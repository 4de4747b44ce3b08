#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace nimbril {

// Reading a folder on the person's say-so: the home folder a leading "~" stands for, and the
// question itself.
class FolderAccess {
public:
    virtual ~FolderAccess() = default;

    virtual std::filesystem::path home() const = 0;
    // `done` gets whether the folder may be read: at once when it can be read already, else
    // once the person has answered the message.
    virtual void request(const std::filesystem::path& folder, const std::string& message,
                         std::function<void(bool granted)> done) = 0;
};

// `path` with a leading "~" turned into `home`, dots and doubled slashes taken out.
std::filesystem::path expandedFolder(const std::string& path, const std::filesystem::path& home);

// Whether `path` is one of the declared folders or lies inside one; both sides expanded alike.
bool isDeclaredFolder(const std::string& path, const std::vector<std::string>& declared,
                      const std::filesystem::path& home);

}  // namespace nimbril
