#pragma once

#include <map>

#include "app/platform/pasteboard/system_clipboard.h"

namespace nimbril {

// A clipboard of its own for tests: `copy()` stands for another program's copy and moves the
// change count; `write()` is ours and leaves it.
class FakeSystemClipboard final : public SystemClipboard {
public:
    std::int64_t count = 0;
    std::vector<std::string> urls;
    std::optional<std::string> text;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> forms;
    std::vector<ClipboardContent> written;
    PasteAccess accessNow = PasteAccess::allowed;
    std::optional<ClipboardPattern> patternNow;
    // How often the content was asked for; the poll must not, while nothing changed.
    mutable int reads = 0;

    void copy(const ClipboardContent& content) {
        put(content);
        ++count;
    }

    std::int64_t changeCount() const override { return count; }
    std::vector<std::string> types() const override {
        ++reads;
        std::vector<std::string> list;
        if (text) list.emplace_back(ClipboardTypes::kPlainText);
        if (!urls.empty()) list.emplace_back(ClipboardTypes::kUriList);
        for (const auto& [type, bytes] : forms) list.push_back(type);
        return list;
    }
    std::vector<std::string> fileUrls() const override {
        ++reads;
        std::vector<std::string> files;
        for (const auto& url : urls)
            if (url.starts_with("file://")) files.push_back(url);
        return files;
    }
    std::optional<std::string> plainText() const override {
        ++reads;
        return text;
    }
    std::optional<std::vector<std::uint8_t>> data(std::string_view type, std::size_t limit) const override {
        ++reads;
        const auto found = forms.find(type);
        if (found == forms.end() || found->second.size() > limit) return std::nullopt;
        return found->second;
    }
    void write(const ClipboardContent& content) override {
        written.push_back(content);
        put(content);
    }
    PasteAccess access() const override { return accessNow; }
    std::optional<ClipboardPattern> pattern() const override { return patternNow; }

private:
    void put(const ClipboardContent& content) {
        urls = content.fileUrls;
        text = content.text;
        forms.clear();
        for (const auto& form : content.forms) forms[form.type] = form.bytes;
    }
};

}  // namespace nimbril
