#include "app/render/tool_page/shown_tool_texts.h"

#include "app/render/controls/whole_utf8.h"

namespace nimbril {

QString ShownToolTexts::of(const std::string& fieldID, const ToolText& text) {
    Made& made = m_made[fieldID];
    if (!made.text.isSameAs(text)) made = {text, wholeUtf8(text)};
    return made.shown;
}

void ShownToolTexts::know(const std::string& fieldID, ToolText text, QString shown) {
    m_made[fieldID] = {std::move(text), std::move(shown)};
}

}  // namespace nimbril
