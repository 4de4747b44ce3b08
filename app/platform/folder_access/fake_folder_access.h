#pragma once

#include "app/platform/folder_access/folder_access.h"

#include <optional>

namespace nimbril {

// Records each question; the test answers it.
class FakeFolderAccess final : public FolderAccess {
public:
    struct Question {
        std::filesystem::path folder;
        std::string message;
        std::function<void(bool)> done;
    };

    explicit FakeFolderAccess(std::filesystem::path home = "/home/person") : m_home(std::move(home)) {}

    std::filesystem::path home() const override { return m_home; }
    void request(const std::filesystem::path& folder, const std::string& message,
                 std::function<void(bool granted)> done) override {
        questions.push_back({folder, message, std::move(done)});
    }

    std::vector<Question> questions;

private:
    std::filesystem::path m_home;
};

}  // namespace nimbril
