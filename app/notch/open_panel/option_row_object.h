#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "app/notch/options/option_row.h"

namespace nimbril {

// One option row of the detail page as QML draws it: the option's label, the control its kind
// gets and what that control shows, and the typing of its text field with its suggestions.
// Every change goes through the row model, which writes at once. Main thread only.
class OptionRowObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The detail page makes its option rows.")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    // An OptionKind.Kind value.
    Q_PROPERTY(int kind READ kind CONSTANT)
    Q_PROPERTY(QString shownText READ shownText NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(bool flag READ flag NOTIFY changed)
    Q_PROPERTY(double number READ number NOTIFY changed)
    // The number in the person's locale with at most two fraction digits: 7, 7.5, 1.23.
    Q_PROPERTY(QString numberText READ numberText NOTIFY changed)
    Q_PROPERTY(double minimum READ minimum CONSTANT)
    Q_PROPERTY(double minusTarget READ minusTarget NOTIFY changed)
    Q_PROPERTY(double plusTarget READ plusTarget NOTIFY changed)
    Q_PROPERTY(bool minusEnabled READ minusEnabled NOTIFY changed)
    // Each {title, value}, in order.
    Q_PROPERTY(QVariantList choices READ choices CONSTANT)
    Q_PROPERTY(QString selectedChoice READ selectedChoice NOTIFY changed)
    Q_PROPERTY(QString selectedTitle READ selectedTitle NOTIFY changed)
    Q_PROPERTY(bool choicesFitSegments READ choicesFitSegments CONSTANT)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY changed)
    Q_PROPERTY(QString draft READ draft NOTIFY changed)
    // Each {title, detail, value}; detail is empty when there is none.
    Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY changed)
    Q_PROPERTY(int highlighted READ highlighted WRITE setHighlighted NOTIFY changed)

public:
    explicit OptionRowObject(std::unique_ptr<OptionRow> row, QObject* parent = nullptr);

    OptionRow& row() { return *m_row; }

    QString name() const;
    QString title() const;
    QString description() const;
    int kind() const { return int(m_row->definition().type); }
    QString shownText() const;
    QString placeholder() const;
    bool flag() const { return m_row->currentFlag(); }
    double number() const { return m_row->currentNumber(); }
    QString numberText() const;
    double minimum() const;
    double minusTarget() const;
    double plusTarget() const;
    bool minusEnabled() const;
    QVariantList choices() const;
    QString selectedChoice() const;
    QString selectedTitle() const;
    bool choicesFitSegments() const { return m_row->choicesFitSegments(); }
    bool isEditing() const { return m_row->typing().isEditing; }
    QString draft() const;
    QVariantList suggestions() const;
    int highlighted() const { return m_row->typing().highlighted; }
    void setHighlighted(int index);

    Q_INVOKABLE void setFlag(bool on);
    Q_INVOKABLE void setNumber(double value);
    Q_INVOKABLE void choose(const QString& value);
    Q_INVOKABLE void begin();
    Q_INVOKABLE void finish();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void pick(int index);
    Q_INVOKABLE void setDraft(const QString& text);
    Q_INVOKABLE void setFocused(bool focused);
    // Return: the highlighted suggestion, else the typed text.
    Q_INVOKABLE void submit();
    // An arrow key; false when there are no suggestions and the key belongs to the field.
    Q_INVOKABLE bool move(int step);

signals:
    void changed();

private:
    std::unique_ptr<OptionRow> m_row;
};

}  // namespace nimbril
