#pragma once

#include <QString>

#include <map>
#include <string>

#include "app/tools/tool_text.h"

namespace nimbril {

// The texts of a form's fields as QML holds them, each made once for as long as its field holds
// it: the form is read again at every change of its session (an edit, a run's start, its
// progress, its answer), and making a QString of a pasted text of tens of megabytes each time
// would hold the main thread.
class ShownToolTexts {
public:
    // `text` as the field `fieldID` shows it.
    QString of(const std::string& fieldID, const ToolText& text);
    // The field now holds `text`, which reads as `shown`: what its edit handed on.
    void know(const std::string& fieldID, ToolText text, QString shown);
    void clear() { m_made.clear(); }

private:
    struct Made {
        ToolText text;
        QString shown;
    };
    std::map<std::string, Made> m_made;
};

}  // namespace nimbril
