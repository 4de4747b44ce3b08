#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

namespace nimbril {

class NoteDraft;

// The living part of a note page for QML: the draft and its saving, the focus requests and the
// copied mark, all on the module's scheduler. It sends through `send`; the page turns that into
// the card's "edit" press. Made with the card's text; later texts come through adopt().
class NotePageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ draft WRITE setText NOTIFY changed)
    Q_PROPERTY(QString draft READ draft NOTIFY changed)
    Q_PROPERTY(bool isWriting READ isWriting NOTIFY changed)
    Q_PROPERTY(bool isSavePending READ isSavePending NOTIFY changed)
    Q_PROPERTY(QVariant copiedLine READ copiedLine NOTIFY changed)

public:
    explicit NotePageModel(QObject* parent = nullptr);
    ~NotePageModel() override;

    QString draft() const;
    // The card's text when the page is made; ignored once the page has a draft.
    void setText(const QString& text);
    bool isWriting() const;
    bool isSavePending() const;
    QVariant copiedLine() const;

    Q_INVOKABLE void edit(const QString& text);
    Q_INVOKABLE void adopt(const QString& text);
    Q_INVOKABLE void startWriting();
    // True when the page was writing.
    Q_INVOKABLE bool stopWriting();
    // Puts the line, cleaned of its marks, on the clipboard and marks it copied.
    Q_INVOKABLE void copyLine(double lineStart, const QString& line);

signals:
    void changed();
    void send(const QString& text);

private:
    void begin(std::string text);

    std::unique_ptr<NoteDraft> m_draft;
    bool m_textSet = false;
};

}  // namespace nimbril
