#pragma once

#include <cstddef>

#include "app/platform/pasteboard/paste_text_reader.h"
#include "app/platform/x11/x11_selection_reader.h"

namespace nimbril {

// A paste's text on X11: the clipboard's and the primary selection's each through a reader of
// its own, on threads of their own. A text of more than `limit` bytes is not handed on.
class X11PasteTextReader final : public PasteTextReader {
public:
    X11PasteTextReader(X11SelectionReader& clipboard, X11SelectionReader& selection, std::size_t limit)
        : m_clipboard(clipboard), m_selection(selection), m_limit(limit) {}
    void read(bool selection, std::function<void(SelectionBytes)> answer) override {
        (selection ? m_selection : m_clipboard).readText(m_limit, std::move(answer));
    }
    void readPasted(bool selection, std::function<void(PastedText)> answer) override {
        (selection ? m_selection : m_clipboard)
            .readTextThen(m_limit, [answer = std::move(answer)](SelectionBytes read) mutable -> std::function<void()> {
                return [answer = std::move(answer), pasted = PastedText::of(std::move(read))]() mutable {
                    answer(std::move(pasted));
                };
            });
    }

private:
    X11SelectionReader& m_clipboard;
    X11SelectionReader& m_selection;
    std::size_t m_limit;
};

}  // namespace nimbril
