#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "app/platform/subscription.h"
#include "app/tools/controls/field_control.h"
#include "app/tools/tool_field.h"

namespace nimbril {

class ToolSession;

// One field of an open tool's form for ToolFieldView.qml: which control it draws, what that
// control shows (the stored value, else the kind's fallback; nothing is written just by
// showing), and setters that hand every edit to the session as a value of the field's kind.
class ToolFieldItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tool page for each visible field")
    Q_PROPERTY(Control control READ control CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(LabelPlace labelPlace READ labelPlace CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(bool isProse READ isProse CONSTANT)
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    Q_PROPERTY(QVariant min READ min CONSTANT)
    Q_PROPERTY(QVariant max READ max CONSTANT)
    Q_PROPERTY(QVariant step READ step CONSTANT)
    Q_PROPERTY(QString unit READ unit CONSTANT)
    Q_PROPERTY(QStringList types READ types CONSTANT)
    Q_PROPERTY(bool multiple READ multiple CONSTANT)
    Q_PROPERTY(bool showsRecents READ showsRecents CONSTANT)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY valueChanged)
    Q_PROPERTY(QStringList files READ files WRITE setFiles NOTIFY valueChanged)
    Q_PROPERTY(QString choice READ choice WRITE setChoice NOTIFY valueChanged)
    Q_PROPERTY(bool toggle READ toggle WRITE setToggle NOTIFY valueChanged)
    Q_PROPERTY(double number READ number WRITE setNumber NOTIFY valueChanged)
    Q_PROPERTY(QVariantList pairs READ pairs WRITE setPairs NOTIFY valueChanged)

public:
    // FieldControl: the control the field draws.
    enum Control {
        CodeInput = int(FieldControl::codeInput),
        TextInput = int(FieldControl::textInput),
        FileWell = int(FieldControl::fileWell),
        Segments = int(FieldControl::segments),
        Menu = int(FieldControl::menu),
        Toggle = int(FieldControl::toggle),
        Stepper = int(FieldControl::stepper),
        NumberInput = int(FieldControl::numberInput),
        Pairs = int(FieldControl::pairs),
        ColorInput = int(FieldControl::color)
    };
    Q_ENUM(Control)
    // FieldControls::LabelPlace: where the field's label goes, if anywhere.
    enum LabelPlace {
        NoLabel = int(FieldControls::LabelPlace::none),
        LabelAbove = int(FieldControls::LabelPlace::above),
        LabelBeside = int(FieldControls::LabelPlace::beside)
    };
    Q_ENUM(LabelPlace)

    ToolFieldItem(std::shared_ptr<ToolSession> session, ToolField field, QObject* parent = nullptr);

    Control control() const { return Control(FieldControls::of(m_field)); }
    QString label() const;
    LabelPlace labelPlace() const { return LabelPlace(FieldControls::labelPlace(m_field)); }
    QString placeholder() const;
    bool isProse() const;
    QVariantList options() const;
    QVariant min() const;
    QVariant max() const;
    QVariant step() const;
    QString unit() const;
    QStringList types() const;
    bool multiple() const;
    bool showsRecents() const;

    QString text() const;
    void setText(const QString& text);
    QStringList files() const;
    void setFiles(const QStringList& files);
    QString choice() const;
    void setChoice(const QString& choice);
    bool toggle() const;
    void setToggle(bool on);
    double number() const;
    void setNumber(double number);
    QVariantList pairs() const;
    void setPairs(const QVariantList& pairs);

    // A colour was taken from the screen into this field.
    Q_INVOKABLE void picked();
    // The eyedropper for a colour field and the open panel for a file well. Their answers go
    // straight to the session, not to the view or this item: the notch steps aside while they
    // are up, and the page that drew the field is gone until it comes back.
    Q_INVOKABLE void pickColor();
    Q_INVOKABLE void chooseFiles();

signals:
    void valueChanged();

private:
    std::optional<ToolValue> stored() const;
    void store(const ToolValue& value);

    std::shared_ptr<ToolSession> m_session;
    ToolField m_field;
    Subscription m_changes;
};

}  // namespace nimbril
