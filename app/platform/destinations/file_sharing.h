#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace nimbril {

// Sending files to a device nearby, and the bell rung when that cannot be done.
class FileSharing {
public:
    virtual ~FileSharing() = default;
    // False where the desktop has no such service: cards then offer no button for it.
    virtual bool isAvailable() const = 0;
    virtual void send(const std::vector<std::filesystem::path>& files) = 0;
    // The desktop's alert sound.
    virtual void beep() = 0;
};

// The Linux desktops have no service to send files nearby: only the bell.
class UnavailableFileSharing final : public FileSharing {
public:
    explicit UnavailableFileSharing(std::function<void()> bell) : m_bell(std::move(bell)) {}
    bool isAvailable() const override { return false; }
    void send(const std::vector<std::filesystem::path>&) override {}
    void beep() override {
        if (m_bell) m_bell();
    }

private:
    std::function<void()> m_bell;
};

class FakeFileSharing final : public FileSharing {
public:
    bool available = false;
    std::vector<std::vector<std::filesystem::path>> sent;
    int beeps = 0;

    bool isAvailable() const override { return available; }
    void send(const std::vector<std::filesystem::path>& files) override { sent.push_back(files); }
    void beep() override { ++beeps; }
};

}  // namespace nimbril
