#pragma once

#include <QString>

#include <memory>
#include <string>

namespace nimbril {

// The UTF-8 form of the text a paste is putting into a field, for the field's owner that keeps its
// texts as UTF-8 (a tool's form): the text reaches it through QML as a QString, and making UTF-8
// of tens of megabytes again would hold the main thread. Known only while the paste goes in, and
// only for the paste's very text (its characters held once), not a copy of it or a text made of it.
// Main thread only.
class PastedUtf8 {
public:
    // While it lives, `text` is known to read as `utf8`.
    class Going {
    public:
        Going(QString text, std::shared_ptr<const std::string> utf8);
        ~Going();
        Going(const Going&) = delete;
        Going& operator=(const Going&) = delete;

    private:
        friend class PastedUtf8;
        // Held, so that its characters cannot go and be taken for another text's.
        QString m_text;
        std::shared_ptr<const std::string> m_utf8;
        const Going* m_outer;
    };

    // The UTF-8 of `text` where it is the text a paste is putting in; none otherwise.
    static std::shared_ptr<const std::string> of(const QString& text);

private:
    static const Going*& current();
};

}  // namespace nimbril
