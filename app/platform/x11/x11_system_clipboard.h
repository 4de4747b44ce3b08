#pragma once

#include <memory>

#include "app/platform/pasteboard/selection_forms.h"
#include "app/platform/pasteboard/system_clipboard.h"

namespace nimbril {

class X11SelectionReader;

// The desktop's clipboard as the clipboard history reads it, on X11: what another program copied
// is read away from the main thread, once for each copy and only once somebody looks, and the
// count goes up when it has come. Until then, and for a copy whose owner did not answer, the
// forms are those of the last copy read (none at first). Our own copies are written through
// `writes`, and are never counted: a read under way when one is made brings what it replaced, or
// ours itself, and is dropped.
class X11SystemClipboard final : public SystemClipboard {
public:
    X11SystemClipboard(X11SelectionReader& reader, SelectionFormsPlan plan, SystemClipboard& writes);
    ~X11SystemClipboard() override;
    X11SystemClipboard(const X11SystemClipboard&) = delete;
    X11SystemClipboard& operator=(const X11SystemClipboard&) = delete;

    std::int64_t changeCount() const override;
    std::vector<std::string> types() const override;
    std::vector<std::string> fileUrls() const override;
    std::optional<std::string> plainText() const override;
    std::optional<std::vector<std::uint8_t>> data(std::string_view type, std::size_t limit) const override;
    void write(const ClipboardContent& content) override;

private:
    struct State;
    void readIfStale() const;

    X11SelectionReader& m_reader;
    SystemClipboard& m_writes;
    std::shared_ptr<State> m_state;
};

}  // namespace nimbril
