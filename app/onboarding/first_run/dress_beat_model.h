#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

class FirstRunStageObject;

// One tab of the pet's look: its slot's name, its title, and whether the pet wears something of it.
class DressTabValue {
    Q_GADGET
    QML_VALUE_TYPE(dressTab)
    Q_PROPERTY(QString slot MEMBER slot CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool worn MEMBER worn CONSTANT)

public:
    QString slot;
    QString title;
    bool worn = false;

    friend bool operator==(const DressTabValue&, const DressTabValue&) = default;
};

// One option of a tab: its id, the words shown and spoken for it, the sprite of the pet wearing it,
// and whether the pet wears it now.
class DressOptionValue {
    Q_GADGET
    QML_VALUE_TYPE(dressOption)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)
    Q_PROPERTY(QString sprite MEMBER sprite CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString id;
    QString shown;
    QString spoken;
    QString sprite;
    bool selected = false;

    friend bool operator==(const DressOptionValue&, const DressOptionValue&) = default;
};

// The dress beat as its view reads and steers it: the tabs with their worn dots, the options of
// the chosen tab, the pet's colour and look, and the choices that write through the onboarding
// at once (look, colour, name).
class DressBeatModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The playing onboarding's view object (FirstRunStageObject).
    Q_PROPERTY(QObject* stage READ stage WRITE setStage NOTIFY changed)
    Q_PROPERTY(QString slot READ slot NOTIFY changed)
    // The `dressTab` values, in the order hat, eyes, neck, look, pattern.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    // The `dressOption` values of the chosen tab.
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(QString sprite READ sprite NOTIFY changed)
    Q_PROPERTY(QColor petColor READ petColor NOTIFY changed)
    // The selected swatch: the pet's tint, "white" when it has none.
    Q_PROPERTY(QString tint READ tint NOTIFY changed)
    Q_PROPERTY(bool isDefaultLook READ isDefaultLook NOTIFY changed)

public:
    explicit DressBeatModel(QObject* parent = nullptr);

    QObject* stage() const;
    void setStage(QObject* stage);
    QString slot() const;
    QVariantList tabs() const;
    QVariantList options() const;
    QString sprite() const;
    QColor petColor() const;
    QString tint() const;
    bool isDefaultLook() const;

    // The `dressOption` values of another tab on the current look, as `options` gives the chosen
    // tab's.
    Q_INVOKABLE QVariantList optionsFor(const QString& slot) const;
    // The pet's stored name; empty when it has none or it is not text.
    Q_INVOKABLE QString storedName() const;
    Q_INVOKABLE void selectSlot(const QString& slot);
    // Dresses the pet in the chosen tab's option `id`, the rest of its look kept.
    Q_INVOKABLE void wear(const QString& id);
    Q_INVOKABLE void chooseTint(const QString& tint);
    // A drawn look, then one of the twelve tints.
    Q_INVOKABLE void surprise();
    // The default look; the colour stays.
    Q_INVOKABLE void plain();
    Q_INVOKABLE void rename(const QString& name);
    Q_INVOKABLE void advance();

signals:
    void changed();

private:
    QPointer<FirstRunStageObject> m_stage;
};

}  // namespace nimbril
